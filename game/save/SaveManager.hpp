#pragma once

namespace game {

// The game's persistent data: each operation moves one group of values between Globals (or the
// audio manager) and the save store, under the SaveConstants key names. Keeps no state of its own.
class SaveManager {
  public:
    static void SaveSettings();
    static void LoadSettings();
    static void SaveCars();
    static void LoadCars();
    static void SaveLevelStars();
    // Level 0 is left at least open (0) whatever is stored for it.
    static void LoadLevelStars();
    static void SaveSelectedCar();
    static void LoadSelectedCar();
    static void LoadCoins();
    static void SaveCoins();
    // Reloads the stored balance first, so an unsaved change of Globals::totalCoins is replaced.
    static void AddCoins(int coin);
    static void SaveWillAuthGoogle(bool will);
    static bool LoadWillAuthGoogle();
    static void SaveGDPRAccepted(bool isAccepted);
    static bool LoadGDPRAccepted();
    // Adds to the stored lifetime count of collected coins, never to a value in memory.
    static void AddAndSaveCoinsCollected(int newCoins);
    static int LoadCoinsCollected();
    static void ResetGameData();
    static void SaveAllGameData();

  private:
    // The audio manager's mute flag and effects volume (0..1, usually 0.85).
    static void applyAudioSettings(bool muted, float volume);
    static void readAudioSettings(bool& muted, float& volume);
};

}  // namespace game
