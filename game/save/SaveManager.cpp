#include "game/save/SaveManager.hpp"

#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/save/NumberText.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"

#include <cstddef>
#include <string>

namespace game {

namespace {

std::string indexedKey(const std::string& name, std::size_t index) {
    return name + NumberText::formatInt(static_cast<int>(index));
}

}  // namespace

void SaveManager::SaveSettings() {
    SaveHelper::SaveFloat(SaveConstants::sensitivity, Globals::sensitivity);
    SaveHelper::SaveInt(SaveConstants::controlMode, static_cast<int>(Globals::controlMode));
    SaveHelper::SaveBool(SaveConstants::hasRatedApp, Globals::appRated);
    bool muted = false;
    float volume = 0.0f;
    readAudioSettings(muted, volume);
    SaveHelper::SaveBool(SaveConstants::musicMuted, muted);
    SaveHelper::SaveFloat(SaveConstants::sfxVolume, volume);
}

void SaveManager::LoadSettings() {
    Globals::sensitivity = SaveHelper::LoadFloat(SaveConstants::sensitivity, 0.5f);
    // No range test: a stored mode other than 0 or 1 is taken unchanged.
    Globals::controlMode = static_cast<Globals::ControlMode>(
        SaveHelper::LoadInt(SaveConstants::controlMode, static_cast<int>(Globals::ControlMode::TOUCH)));
    Globals::appRated = SaveHelper::LoadBool(SaveConstants::hasRatedApp, false);
    const bool muted = SaveHelper::LoadBool(SaveConstants::musicMuted, false);
    const float volume = SaveHelper::LoadFloat(SaveConstants::sfxVolume, 0.85f);
    applyAudioSettings(muted, volume);
}

void SaveManager::SaveCars() {
    for (std::size_t i = 0; i < Globals::availableCars.size(); ++i) {
        SaveHelper::SaveBool(indexedKey(SaveConstants::carAvail, i), Globals::availableCars[i]);
    }
}

void SaveManager::LoadCars() {
    for (std::size_t i = 0; i < Globals::availableCars.size(); ++i) {
        Globals::availableCars[i] = SaveHelper::LoadBool(indexedKey(SaveConstants::carAvail, i), false);
    }
}

void SaveManager::SaveLevelStars() {
    for (std::size_t i = 0; i < Globals::levelStars.size(); ++i) {
        SaveHelper::SaveInt(indexedKey(SaveConstants::levelStar, i), Globals::levelStars[i]);
        SaveHelper::SaveFloat(indexedKey(SaveConstants::yourBest, i), Globals::levelBestTimes[i]);
    }
}

void SaveManager::LoadLevelStars() {
    for (std::size_t i = 0; i < Globals::levelStars.size(); ++i) {
        Globals::levelStars[i] = SaveHelper::LoadInt(indexedKey(SaveConstants::levelStar, i), -1);
        Globals::levelBestTimes[i] = SaveHelper::LoadFloat(indexedKey(SaveConstants::yourBest, i), 9999.0f);
    }
    if (Globals::levelStars[0] < 0) Globals::levelStars[0] = 0;
}

void SaveManager::SaveSelectedCar() {
    SaveHelper::SaveInt(SaveConstants::selectedCar, Globals::selectedCar);
}

void SaveManager::LoadSelectedCar() {
    Globals::selectedCar = SaveHelper::LoadInt(SaveConstants::selectedCar, 0);
}

void SaveManager::LoadCoins() {
    Globals::totalCoins = SaveHelper::LoadInt(SaveConstants::totalCoins, 0);
}

void SaveManager::SaveCoins() {
    SaveHelper::SaveInt(SaveConstants::totalCoins, Globals::totalCoins);
}

void SaveManager::AddCoins(int coin) {
    LoadCoins();
    Globals::totalCoins += coin;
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
    return SaveHelper::LoadBool(SaveConstants::gdprAccepted, false);
}

void SaveManager::AddAndSaveCoinsCollected(int newCoins) {
    SaveHelper::SaveInt(SaveConstants::coinsCollected, LoadCoinsCollected() + newCoins);
}

int SaveManager::LoadCoinsCollected() {
    return SaveHelper::LoadInt(SaveConstants::coinsCollected, 0);
}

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
