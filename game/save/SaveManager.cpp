/*
 * Carries settings, cars, level results and coins between the game's globals and the scrambled
 * store. Numbers read back pass through a range check that swaps a bad value for its default and
 * logs a warning, while booleans rely on the default of SaveHelper alone. Additions to either coin
 * count start from the stored number and stop at the limits of int. Loading changes memory only,
 * and SaveAllGameData is the one method here that asks for a write to disc.
 */
#include "game/save/SaveManager.hpp"

#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/save/NumberText.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

namespace game {

namespace {

// Save and load loops both build their keys here, so a stored entry is tied to its position in the
// list: reordering cars or levels would hand saved values to other items.
std::string indexedKey(const std::string& name, std::size_t index) {
    return name + NumberText::formatInt(static_cast<int>(index));
}

// Stored values are checked where they are read: a value outside its range (a damaged or edited save)
// gives the default, with one warning naming the value, so no screen shows it and no save writes it back.
void warnReplaced(const std::string& what, const std::string& stored, const std::string& range,
                  const std::string& fallback) {
    engine::Log::warning("Save: stored " + what + " " + stored + " is outside " + range + "; using " +
                         fallback);
}

// Both bounds are inclusive. The fallback must itself lie inside lo..hi, because LoadInt also
// returns it for a missing entry and it then has to pass without a warning. With -1..3 and
// fallback -1, a stored 3 is kept and a stored 7 gives -1.
int loadIntIn(const std::string& key, const std::string& what, int fallback, int lo, int hi) {
    const int v = SaveHelper::LoadInt(key, fallback);
    if (v >= lo && v <= hi) return v;
    warnReplaced(what, std::to_string(v), std::to_string(lo) + ".." + std::to_string(hi),
                 std::to_string(fallback));
    return fallback;
}

// Finite and inside [lo, hi]; NaN and the infinities never pass.
float loadFloatIn(const std::string& key, const std::string& what, float fallback, float lo, float hi) {
    const float v = SaveHelper::LoadFloat(key, fallback);
    if (std::isfinite(v) && v >= lo && v <= hi) return v;
    // The largest float as upper bound means there is no real upper limit, so the warning names
    // just the lower one.
    const std::string range = hi == std::numeric_limits<float>::max()
                                  ? "finite values from " + NumberText::formatFloat(lo)
                                  : NumberText::formatFloat(lo) + ".." + NumberText::formatFloat(hi);
    warnReplaced(what, NumberText::formatFloat(v), range, NumberText::formatFloat(fallback));
    return fallback;
}

// Coin counts stay within 0 .. 2^31-1 whatever is added.
int saturatingAdd(int a, int b) {
    // The sum is widened before adding so it cannot overflow int: 2147483647 + 1 becomes
    // 2147483648 and is clamped back to 2147483647, while 5 + -8 gives -3 and ends as 0.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

constexpr int kMaxCoins = std::numeric_limits<int>::max();
// Lies inside the range LoadLevelStars accepts for best times, so a level with no stored time
// loads without a warning.
constexpr float kNeverFinished = 9999.0f;

}  // namespace

void SaveManager::SaveSettings() {
    SaveHelper::SaveFloat(SaveConstants::sensitivity, Globals::sensitivity);
    SaveHelper::SaveInt(SaveConstants::controlMode, static_cast<int>(Globals::controlMode));
    SaveHelper::SaveBool(SaveConstants::hasRatedApp, Globals::appRated);
    // Mute flag and volume belong to the audio manager, not to Globals, so they are fetched at the
    // moment of saving.
    bool muted = false;
    float volume = 0.0f;
    readAudioSettings(muted, volume);
    SaveHelper::SaveBool(SaveConstants::musicMuted, muted);
    SaveHelper::SaveFloat(SaveConstants::sfxVolume, volume);
}

void SaveManager::LoadSettings() {
    Globals::sensitivity = loadFloatIn(SaveConstants::sensitivity, "sensitivity", 0.5f, 0.0f, 1.0f);
    // The check runs on the plain number before the cast, and it treats TILT as the lowest and
    // TOUCH as the highest mode. A new mode outside those two would be refused on load until the
    // bounds change.
    Globals::controlMode = static_cast<Globals::ControlMode>(loadIntIn(
        SaveConstants::controlMode, "control mode", static_cast<int>(Globals::ControlMode::TOUCH),
        static_cast<int>(Globals::ControlMode::TILT), static_cast<int>(Globals::ControlMode::TOUCH)));
    Globals::appRated = SaveHelper::LoadBool(SaveConstants::hasRatedApp, false);
    const bool muted = SaveHelper::LoadBool(SaveConstants::musicMuted, false);
    const float volume = loadFloatIn(SaveConstants::sfxVolume, "effects volume", 0.85f, 0.0f, 1.0f);
    applyAudioSettings(muted, volume);
}

void SaveManager::SaveCars() {
    for (std::size_t i = 0; i < Globals::availableCars.size(); ++i) {
        SaveHelper::SaveBool(indexedKey(SaveConstants::carAvail, i), Globals::availableCars[i]);
    }
}

void SaveManager::LoadCars() {
    for (std::size_t i = 0; i < Globals::availableCars.size(); ++i) {
        // A car with no stored entry reads as not available, which also covers cars added to the
        // list after the save was made.
        Globals::availableCars[i] = SaveHelper::LoadBool(indexedKey(SaveConstants::carAvail, i), false);
    }
}

void SaveManager::SaveLevelStars() {
    // The length of levelStars drives both lists, so levelBestTimes must have at least as many
    // elements.
    for (std::size_t i = 0; i < Globals::levelStars.size(); ++i) {
        SaveHelper::SaveInt(indexedKey(SaveConstants::levelStar, i), Globals::levelStars[i]);
        SaveHelper::SaveFloat(indexedKey(SaveConstants::yourBest, i), Globals::levelBestTimes[i]);
    }
}

void SaveManager::LoadLevelStars() {
    for (std::size_t i = 0; i < Globals::levelStars.size(); ++i) {
        const std::string level = " of level " + std::to_string(i);
        Globals::levelStars[i] =
            loadIntIn(indexedKey(SaveConstants::levelStar, i), "stars" + level, -1, -1, 3);
        Globals::levelBestTimes[i] = loadFloatIn(indexedKey(SaveConstants::yourBest, i), "best time" + level,
                                                 kNeverFinished, 0.0f, std::numeric_limits<float>::max());
    }
    // With an empty store the loop leaves every level at -1, and without this step no level would
    // be open. It has to follow the loop, which would otherwise overwrite it.
    if (Globals::levelStars[0] < 0) Globals::levelStars[0] = 0;
}

void SaveManager::SaveSelectedCar() {
    SaveHelper::SaveInt(SaveConstants::selectedCar, Globals::selectedCar);
}

void SaveManager::LoadSelectedCar() {
    // The upper bound follows the car list: with five cars, indexes 0..4 are accepted and a stored
    // 5 selects car 0.
    Globals::selectedCar = loadIntIn(SaveConstants::selectedCar, "selected truck", 0, 0,
                                     static_cast<int>(Globals::availableCars.size()) - 1);
}

void SaveManager::LoadCoins() {
    Globals::totalCoins = loadIntIn(SaveConstants::totalCoins, "coin balance", 0, 0, kMaxCoins);
}

void SaveManager::SaveCoins() {
    SaveHelper::SaveInt(SaveConstants::totalCoins, Globals::totalCoins);
}

void SaveManager::AddCoins(int coin) {
    LoadCoins();
    // A negative amount spends coins and stops at zero: a balance of 30 with -50 added is saved as
    // 0.
    Globals::totalCoins = saturatingAdd(Globals::totalCoins, coin);
    SaveCoins();
}

void SaveManager::SaveWillAuthGoogle(bool will) {
    SaveHelper::SaveBool(SaveConstants::willAuthGoogle, will);
}

bool SaveManager::LoadWillAuthGoogle() {
    return SaveHelper::LoadBool(SaveConstants::willAuthGoogle, true);
}

void SaveManager::SaveGDPRAccepted(bool isAccepted) {
    SaveHelper::SaveBool(SaveConstants::gdprAccepted, isAccepted);
}

bool SaveManager::LoadGDPRAccepted() {
    // Acceptance counts only when it was stored: a missing entry, or copies that disagree, read as
    // not accepted.
    return SaveHelper::LoadBool(SaveConstants::gdprAccepted, false);
}

void SaveManager::AddAndSaveCoinsCollected(int newCoins) {
    // The old count comes through the checked load, so an out-of-range one restarts from 0 before
    // newCoins is added.
    SaveHelper::SaveInt(SaveConstants::coinsCollected, saturatingAdd(LoadCoinsCollected(), newCoins));
}

int SaveManager::LoadCoinsCollected() {
    return loadIntIn(SaveConstants::coinsCollected, "count of collected coins", 0, 0, kMaxCoins);
}

// Globals keeps its loaded values after this. Run the load methods before the next save, or the
// old values are written back.
void SaveManager::ResetGameData() {
    SaveHelper::DeleteAllKeys();
}

void SaveManager::SaveAllGameData() {
    SaveHelper::WriteToDisc();
}

void SaveManager::applyAudioSettings(bool muted, float volume) {
    AudioManager* audio = SingletonComponent<AudioManager>::Instance();
    audio->MuteMenuMusic(muted);
    audio->SfxVolume(volume);
}

void SaveManager::readAudioSettings(bool& muted, float& volume) {
    const AudioManager* audio = SingletonComponent<AudioManager>::Instance();
    muted = audio->isMuted;
    volume = audio->SfxVolume();
}

}  // namespace game
