#pragma once

#include <string>

namespace game {

// The logical key names of the save store (ten characters each; the indexed ones get the decimal
// index appended). They are scrambled before they reach the preference store.
class SaveConstants {
  public:
    inline static const std::string clipSize = "qqwdf44bnk";
    inline static const std::string fireRate = "afb555bf79";
    inline static const std::string sensitivity = "ybnoomqq28";
    inline static const std::string controlMode = "dsbbbfd425";
    inline static const std::string totalCoins = "bbbfdt5445";
    inline static const std::string totalGems = "bbbfdt1116";
    inline static const std::string yourBest = "cccerert43";
    inline static const std::string hasSemiAuto = "vvdfg55557";
    inline static const std::string hasDoubleCoin = "cnbnr44446";
    inline static const std::string hasLevel2 = "vsdgher400";
    inline static const std::string hasNoKick = "fdbgffg1hv";
    inline static const std::string willAuthGoogle = "hbuuu4441j";
    inline static const std::string hasRatedApp = "hbugu4441b";
    inline static const std::string carAvail = "vbtg43663q";
    inline static const std::string trackAvail = "vbtg123124";
    inline static const std::string selectedCar = "xccvnnnnnn";
    inline static const std::string musicMuted = "mutedv2200";
    inline static const std::string musicVolume = "mscvnnnnn2";
    inline static const std::string sfxVolume = "sfxvnnnnn1";
    inline static const std::string gdprAccepted = "gdpraccccc";
    inline static const std::string levelStar = "lvlsrr3111";
    inline static const std::string coinsCollected = "conss9911g";
};

}  // namespace game
