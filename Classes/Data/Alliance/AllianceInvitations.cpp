/*
 * Reads a page of the player's applications and passes each one's alliance id and application id
 * to the data manager.
 */
#include "Classes/Data/Alliance/AllianceInvitations.h"

#include "Classes/Data/Alliance/AllianceDataManager.h"

void AllianceMyApplicationPageData::fromValueMap(const ValueMap& reply) {
    readPage(reply);
    for (const auto& application : getPage(getCurrentPage())) {
        AllianceDataManager::getInstance()->addMyApplicant(application->getAllianceData()->getId(),
                                                           application->getApplicantId());
    }
}
