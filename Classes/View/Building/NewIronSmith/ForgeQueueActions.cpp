/*
 * Gives the forge's windows one shared view of its job: whether it runs, its speed-ups and its
 * cancellation. The job is read from the equipment data anew at each question, so callers should
 * ask again after a wait and not rely on an earlier answer.
 */
#include "Classes/View/Building/NewIronSmith/ForgeQueueActions.h"

#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"

namespace forge {

std::shared_ptr<EquipmentForgeQueue> runningJob() {
    auto job = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
    // A queue that exists but is idle counts as no job.
    return job && job->isBusy() ? job : nullptr;
}

bool isForging(int32_t equipmentId) {
    const auto job = runningJob();
    // With no job running, the answer is false for any id.
    return job && job->getEquipmentId() == equipmentId;
}

void showJobBoosts(const std::shared_ptr<EquipmentForgeQueue>& job) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || !job) return;
    // The boosts are filled with the job before the layer is shown; without a layer, the scene is
    // still asked to show it.
    if (BoostLayer* boosts = scene->getBoostLayer())
        boosts->updateBoostLayer(job, UserManager::kForgeQueue, "201806", false);
    scene->showBoostLayer();
}

void confirmJobCancel(std::function<void(const EquipmentForgeQueue& job)> cancel) {
    WindowController::getInstance()->showConfirmWindow("A10005", "A20007", engine::call([cancel = std::move(cancel)] {
                                                           // The job may have ended, or been cancelled from another
                                                           // window, while the question was open.
                                                           if (const auto job = runningJob()) cancel(*job);
                                                       }),
                                                       {.okText = "B100033", .cancelText = "B100034"});
}

}  // namespace forge
