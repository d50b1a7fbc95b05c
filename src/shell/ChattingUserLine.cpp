/*
 * Fills one row of the user list and answers a tap on it. AddUser stores a serial number,
 * AddPlaying a watch id; a nonzero watch id alone decides which request the tap sends.
 */
#include "shell/ChattingUserLine.h"

#include "engine/core/game_object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/CPacketSender.h"
#include "net/CRankTitle.h"
#include "net/MatchWatch.h"
#include "profile/PlayDataManager.h"
#include "shell/RankEmblem.h"

void ChattingUserLine::AddUser(const std::string& name, uint8_t rankimage, int32_t serial) {
    if (userId) userId->text = name;
    ShowRankEmblem(userIcon.get(), rankimage);
    m_userSN = serial;
}

void ChattingUserLine::AddPlaying(const std::string& name, uint8_t rankimage, int32_t watch_id) {
    if (userId) userId->text = name;
    ShowRankEmblem(userIcon.get(), rankimage);
    m_watchId = watch_id;
}

void ChattingUserLine::OnClickFriend() {
    if (playing()) {
        if (!CRankTitle::current) return;
        if (auto* watch = CRankTitle::current->gameObject().GetComponent<MatchWatch>()) watch->Ask(m_watchId);
        return;
    }
    // Without a profile no row counts as the player's own. SendCheck is set before sending and not
    // cleared here, so further taps on this row send nothing.
    const bool own = PlayDataManager::current && m_userSN == PlayDataManager::current->GetSN();
    if (own || SendCheck) return;
    SendCheck = true;
    CPacketSender::FIREND_FIND_REG_SEND(m_userSN);
}
