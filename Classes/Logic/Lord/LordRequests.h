#pragma once

#include <string>

// The lord's, the heroes' and research's requests that run checks first, for UserManager to offer. A refusal posts
// `note::kUiErrorMessage` and sends nothing.
namespace lord {

void doResearch(int32_t techId, int32_t queueId);
void doResearchImmediate(int32_t techId);
/// Marks the queue idle at once, so that the countdown asks only once; a refusal gives it its status back.
void doResearchComplete(int32_t techId, int32_t queueId);
void doCancelResearch(int32_t queueId);
/// After a refusal to complete research: the queue marked idle for the refused completion, the oldest that is out,
/// takes back its status.
void restoreRefusedCompletion();
/// Once the completion of that queue is answered (the oldest that is out, where the answer names none).
void forgetCompletedQueue(int32_t queueId);

void doLearnSkillPoint(int32_t skillId, int32_t points);
void doLearnPreSetSkillPoint(int32_t skillId, int32_t presetId, int32_t points);
void doResetSkillPoint(int32_t type, bool useItem);

void doModifyUserName(const std::string& name, bool useItem);
void doModifyHeroName(const std::string& name, bool useItem);
void doModifyUserHeadlines(const std::string& text);
void doModifyUserHead(int32_t head, bool useItem);
void doModifyHeroHead(int32_t head, bool useItem);
void doCheckUserName(const std::string& name);
void doGetImageResources();

}  // namespace lord
