/*
 * Drives the playback state through scripted requests and player events and checks, step by step,
 * the command each one asks for, with no real player behind it. Two further tables check how a
 * config item switches looping and how a volume number becomes a mute flag and a level. The steps
 * of one case share a single state, so the command expected at a step depends on the steps before
 * it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "player/playback_rules.h"

namespace duskpane::player {

// Lets a failed expectation print the command by name. The names are indexed by the enumerator's
// value, so they must keep the order of MediaCommand, and a new command needs its name here or the
// index runs past the array.
std::ostream& operator<<(std::ostream& out, MediaCommand command) {
    const char* names[] = {"None", "Play", "Pause", "Restart"};
    return out << names[static_cast<int>(command)];
}

namespace {

enum class Step { Open, Play, Pause, Ready, Ended };

const char* stepName(Step step) {
    switch (step) {
        case Step::Open: return "open";
        case Step::Play: return "play";
        case Step::Pause: return "pause";
        case Step::Ready: return "ready";
        case Step::Ended: return "ended";
    }
    return "?";
}

// opening() hands back no command, so None stands in for it and the tables can treat every step
// alike.
MediaCommand take(PlaybackState& state, Step step) {
    switch (step) {
        case Step::Open: state.opening(); return MediaCommand::None;
        case Step::Play: return state.requestPlay();
        case Step::Pause: return state.requestPause();
        case Step::Ready: return state.itemReady();
        case Step::Ended: return state.playbackEnded();
    }
    return MediaCommand::None;
}

TEST(PlaybackRules, RequestsAndEventsAskForExactlyTheNeededCommand) {
    using enum Step;
    constexpr auto none = MediaCommand::None, play = MediaCommand::Play, pause = MediaCommand::Pause,
                   restart = MediaCommand::Restart;
    // The wish to play is kept apart from readiness: in the second case the early pause gives
    // none, so ready gives none too, and only the later play gives Play. Once an end has been met
    // without a restart, the next play asks for Restart instead.
    const struct {
        const char* name;
        bool looping;
        std::vector<std::pair<Step, MediaCommand>> steps;
    } cases[] = {
        {"opening plays once ready; repeats change nothing", true,
         {{Open, none}, {Ready, play}, {Play, none}, {Pause, pause}, {Pause, none}, {Play, play}, {Play, none}}},
        {"paused before the file is ready stays stopped", true,
         {{Open, none}, {Pause, none}, {Ready, none}, {Pause, none}, {Play, play}}},
        {"paused and played again before ready plays once ready", true,
         {{Open, none}, {Pause, none}, {Play, none}, {Ready, play}}},
        {"loops at every end", true, {{Open, none}, {Ready, play}, {Ended, restart}, {Ended, restart}, {Play, none}}},
        {"without looping holds the last frame until played", false,
         {{Open, none}, {Ready, play}, {Ended, none}, {Pause, none}, {Play, restart}, {Play, none}}},
        {"an end met while paused waits for play", true,
         {{Open, none}, {Ready, play}, {Pause, pause}, {Ended, none}, {Pause, none}, {Play, restart}}},
        {"a new file plays even after a pause", true,
         {{Open, none}, {Ready, play}, {Pause, pause}, {Open, none}, {Play, none}, {Ready, play}}},
        {"a new file forgets the end of the last one", false,
         {{Open, none}, {Ready, play}, {Ended, none}, {Open, none}, {Ready, play}, {Pause, pause}}},
        {"an end without a ready file is ignored", true, {{Open, none}, {Ended, none}, {Ready, play}}},
    };
    for (const auto& c : cases) {
        PlaybackState state;
        state.setLooping(c.looping);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(take(state, c.steps[i].first), c.steps[i].second)
                << c.name << ": step " << i << " (" << stepName(c.steps[i].first) << ")";
        }
    }
}

TEST(PlaybackRules, ItemLoopUnderstandsOnlyOneAndZero) {
    // Looping starts off, so a refused value and an accepted "0" both leave it off; only the
    // returned flag tells them apart.
    const struct {
        std::int32_t item;
        const char* value;
        bool understood;
        bool loopingAfter;  // starting from looping off
    } cases[] = {
        {119, "1", true, true},   {119, "0", true, false},  {119, "2", false, false},  {119, "", false, false},
        {119, " 1", false, false}, {119, "10", false, false}, {119, nullptr, false, false}, {118, "1", false, false},
        {0, "1", false, false},
    };
    for (const auto& c : cases) {
        PlaybackState state;
        state.setLooping(false);
        EXPECT_EQ(applyConfig(state, c.item, c.value), c.understood) << c.item << " \"" << (c.value ? c.value : "null");
        EXPECT_EQ(state.looping(), c.loopingAfter) << c.item << " \"" << (c.value ? c.value : "null");
    }
    EXPECT_TRUE(PlaybackState().looping()) << "a background loops unless told otherwise";
}

TEST(PlaybackRules, VolumeZeroMutesAndTheRangeIsHeld) {
    // Within 1 to 100 the level is a hundredth of the volume, so 50 gives 0.5. The INT32 limits
    // check that the extremes are held as well.
    const struct {
        std::int32_t volume;
        bool muted;
        float level;
    } cases[] = {
        {0, true, 0.0f},   {-5, true, 0.0f},    {INT32_MIN, true, 0.0f}, {1, false, 0.01f},
        {50, false, 0.5f}, {100, false, 1.0f}, {101, false, 1.0f},     {INT32_MAX, false, 1.0f},
    };
    for (const auto& c : cases) {
        const VolumeSetting setting = volumeSetting(c.volume);
        EXPECT_EQ(setting.muted, c.muted) << c.volume;
        EXPECT_FLOAT_EQ(setting.level, c.level) << c.volume;
    }
}

}  // namespace
}  // namespace duskpane::player
