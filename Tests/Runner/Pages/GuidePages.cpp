#include "Classes/Config/IdleGuideDesc.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// What the steward says or gives to a lord who leaves his city untouched a while.
namespace test::pages {
namespace {

[[maybe_unused]] const bool kGuidePages = addPages({
    // The city's idle mark, as it comes after a while without a touch: the server offers the first of its guides, the
    // gift, whose window shows its first item. Once the server has offered every guide it has, an opening shows the
    // last that it sent again, as its reply's handler shows it.
    {"IdleGuideWindow", Game, inCity([](MainScene&) {
         if (IdleGuideDesc::getCurrentIdleGuideDesc()) return notify(note::kUiIdleGuideUpdate);
         notify(note::kUiIdleGuideIdle, {{"type", 0}});
     })},
});

}  // namespace
}  // namespace test::pages
