#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "content/texts/LanguageTables.h"

// Captions of our own screens that the numbered message tables have no entry for,
// in each of the seven languages.
enum class ShellCaption {
    Story,
    StoryBattle,

    // Feedback without a server, the battle's controls and the informing roster.
    // "{0}", "{1}" stand for what FormatCaption fills in.
    ServerConnecting,   // {0}: host:port
    ServerUnreachable,  // {0}: host:port
    Retry,
    RankingsWaiting,
    RankingsUnreachable,  // {0}: host:port
    RankingsEmpty,
    UpdateTitle,
    UpdateNewer,    // {0}: the servers' version, {1}: this copy's
    UpdateOlder,    // {0}: the servers' version, {1}: this copy's
    UpdateUnknown,  // {0}: this copy's version
    UpdateStore,    // {0}: the store address
    UpdateNoStore,
    OpenStore,
    CameraHint,
    QuitMatchQuestion,
    GraphicsHeader,
    RosterFull,
    RosterRemove,  // {0}: the hero's name
    RosterPickFloor,
    RosterSkills,

    // What the lobby server could not do yet.
    ResultNotSavedYet,
    NotRegisteredYet,

    // Captions around a number; "{0}" is the number.
    Round,
    Rank,

    // The profile on this device.
    ProfileUnreadable,

    // Replays: the lobby's list and the controls while one plays.
    Replays,
    ReplaysEmpty,
    ReplayPlaying,  // {0}: the speed (1, 2 or 4)
    ReplayPaused,
    ReplayKeys,
    ReplayUnreadable,
    ReplaySolo,
    ReplayStory,
    ReplayOnline,
    ReplayPause,
    ReplayResume,
    ReplayNextTurn,
    ReplayLeft,

    // Rejoining a running online match.
    Reconnecting,  // {0}: the attempt (1, 2 …)
    OpponentAway,  // {0}: the opponent's name, {1}: whole seconds left
    RejoinRefused,
    RejoinOffer,

    // A phone held upright.
    TurnPhone,

    // Watching a running online match from the matchmaking lobby, and what its players see.
    Watch,
    WatchingMatch,  // {0}, {1}: the two players' names
    WatcherCount,   // {0}: how many watch
    WatchFull,
    WatchOver,
    WatchNotHere,
    WatchStopped,  // the watched match ended without a result: the server stopped, or its connection was lost
};

// The caption in `table`, UTF-8.
std::string_view LocalCaption(ShellCaption caption, LanguageTable table);
// The caption in the device's language (English while no LanguageMgr is current).
std::string DeviceCaption(ShellCaption caption);
// `text` with "{0}", "{1}" … replaced by the values in order.
std::string FormatCaption(std::string_view text, std::initializer_list<std::string_view> values);
