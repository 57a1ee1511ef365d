#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/HeroBoostsLayer.h"

/// The list of the city's boosts: the hero's list on the city's table, under an explanation, with the lines whose
/// value joins the research part of the totals to the war effects of the beasts on the wall.
class CityBoostsScrollView : public HeroBoostsScrollView {
public:
    static CityBoostsScrollView* create() { return createScreen<CityBoostsScrollView>(); }

    /// The research part of the totals: a number, and a percentage with "%" behind.
    std::string getEffectValueFromTech(const std::vector<int32_t>& ids) const;
    std::string getEffectPercentFromTech(const std::vector<int32_t>& ids) const;
    /// The war effects of the wall's beasts by effect name, as the last build found them.
    const std::map<std::string, std::string>& getBeastWarEffects() const { return beastWarEffects; }

protected:
    std::vector<Line> collectLines() override;
    void addHeader() override;

private:
    /// The sum of the beasts' war effects of the wall, by effect name; empty without beasts.
    static std::map<std::string, std::string> wallBeastEffects();
    /// A line that joins research and beasts; false when it is left out.
    bool joinLine(const class CityBoostConfig& row, Line& line);

    std::map<std::string, std::string> beastWarEffects;
};

/// The full-screen page of the city's boosts, which the lord's profile opens.
class CityBoostsLayer : public HeroBoostsLayer {
public:
    static CityBoostsLayer* create() { return createScreen<CityBoostsLayer>(); }
    bool init() { return initPage("160300"); }

protected:
    HeroBoostsScrollView* makeScrollView() override { return CityBoostsScrollView::create(); }
};
