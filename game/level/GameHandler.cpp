/*
 * Runs one level from scene set-up to the end panel. awake gathers the display objects and places
 * the truck; start launches Countdown, which starts UpdateFuel and sets PLAYING. From then on
 * gameState decides what pickups, keys and buttons may do. An empty tank, a declined continue
 * offer or the finish leads to DoGameOverThings, which credits the coins, rates the run and starts
 * the counting on the panel. The time scale serves as the pause switch, so each way out of a
 * pause, an offer or the level sets it back to 1.
 */
#include "game/level/GameHandler.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/SimpleTweener.hpp"
#include "game/level/FuelRotator.hpp"
#include "game/level/SmoothFollow.hpp"
#include "game/level/TrackLevels.hpp"
#include "game/save/SaveManager.hpp"
#include "game/services/PopupAdManager.hpp"
#include "game/services/QVAdmobManager.hpp"
#include "game/services/QVVideoManager.hpp"
#include "game/services/TamriSdk.hpp"
#include "game/vehicle/FollowCamera.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "game/vehicle/TruckAudio.hpp"
#include "sdk/GamesService.hpp"

namespace game {

namespace {

// Labels at rest wait here instead of being deactivated: animateAdded brings one into place and
// wowFinished sends it back.
const engine::Vector3 kParked{5000.0f, 92.0f, 0.0f};
// Nearly zero rather than zero: at this scale one second of scaled time takes 1,000,000 real
// seconds, about 11.6 days.
constexpr float kPauseScale = 0.000001f;
constexpr float kContinueScale = 0.00000001f;
constexpr float kEndScale = 0.0000001f;

std::string fixed(float value, int decimals) {
    char text[32];
    // One decimal turns 12.34 into "12.3"; snprintf cuts text beyond 31 characters instead of
    // overrunning the buffer.
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

// A gauge value as a plain number: no decimals for whole values.
std::string plainNumber(float value) {
    char text[32];
    // The size bound keeps the cast to int in range: 50 prints as "50", 12.5 as "12.5", and 2e9
    // goes to %g as "2e+09".
    if (value == std::floor(value) && std::fabs(value) < 1e9f)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// An empty handle is skipped, so a display object missing from the scene costs its display and not
// the run.
void setShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

void setAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->setColor(c);
}

}  // namespace

void GameHandler::reflect(engine::TypeBuilder<GameHandler>& t) {
    t.field("stars", &GameHandler::stars)
        .field("noStars", &GameHandler::noStars)
        .field("spawnPoints", &GameHandler::spawnPoints)
        .field("finishPoints", &GameHandler::finishPoints)
        .op("TimeUP", &GameHandler::TimeUP)
        .op("pausePressed", &GameHandler::pausePressed)
        .op("resumePressed", &GameHandler::resumePressed)
        .op("continueYesPressed", &GameHandler::continueYesPressed)
        .op("continueNoPressed", &GameHandler::continueNoPressed)
        .op("resetCarPressed", &GameHandler::resetCarPressed)
        .op("animateDownLabel", &GameHandler::animateDownLabel)
        .op("waitAndAnimateUpLabel", &GameHandler::waitAndAnimateUpLabel)
        .op("animateUpLabel", &GameHandler::animateUpLabel)
        .op("WaitForRealSeconds", &GameHandler::WaitForRealSeconds)
        .op("DoGameOverThings", &GameHandler::DoGameOverThings)
        .op("CountCollected", &GameHandler::CountCollected)
        .op("CountStarBonus", &GameHandler::CountStarBonus)
        .op("homePressed", &GameHandler::homePressed)
        .op("restartPressed", &GameHandler::restartPressed)
        .op("nextPressed", &GameHandler::nextPressed);
}

// ---- set-up ----

namespace {

// Every display object must be in the scene; a missing one is named once and its uses are skipped.
engine::SceneObject* lookUp(const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::find(name);
    if (!o) engine::Log::error("GameHandler: no active object \"" + name + "\" in the scene");
    return o;
}

// The log tells a missing object from a missing component; both give an empty handle, which
// callers must test before use.
template <class T>
engine::Handle<T> lookUpComponent(const std::string& name) {
    engine::SceneObject* o = lookUp(name);
    if (!o) return {};
    T* c = o->getComponent<T>();
    if (!c) engine::Log::error("GameHandler: object \"" + name + "\" has no " + typeid(T).name());
    return engine::Handle<T>(c);
}

engine::Handle<engine::SceneObject> lookUpObject(const std::string& name) {
    return engine::Handle<engine::SceneObject>(lookUp(name));
}

}  // namespace

// Later steps rely on the order here: the spawn point is settled before the camera and the truck
// are placed, and the truck exists before the camera gets it as a target.
void GameHandler::awake() {
    // A run started straight into a track scene (no track list seen) takes its level record here.
    if (auto* levels = getComponent<TrackLevels>()) levels->applyForDirectRun();

    canContinue = true;
    fuelUI = lookUpObject("FuelUI");
    coinsUI = lookUpObject("CoinsUI");
    timeUI = lookUpObject("TimeUI");
    levelNoText = lookUpComponent<engine::Text>("Level_no_text");
    finishTypeText = lookUpComponent<engine::Text>("Finish_type_text");
    // The index counts from 0, so index 4 shows "Level 5".
    setText(levelNoText, "Level " + std::to_string(Globals::selectedLevelIndex + 1));

    nextButton = lookUpComponent<engine::Button>("NextButton");
    labelTutorial = lookUpObject("Label_Tutorial");
    fuelText = lookUpComponent<engine::Text>("FuelText");
    fuelSlider = lookUpComponent<engine::Slider>("FuelSlider");
    currentCollectedCoinsText = lookUpComponent<engine::Text>("CurrentCollectedCoinsText");
    totalCoinsText = lookUpComponent<engine::Text>("TotalCoinsTextValue");
    coinsCollectedText = lookUpComponent<engine::Text>("CoinsCollectedTextValue");

    controlsUI = lookUpObject("Controls");
    // Hidden only after the lookup, since lookUp asks for an active object; the panels further
    // down keep the same order.
    setShown(controlsUI, false);
    fuelBonusText = lookUpComponent<engine::Text>("FuelBonusTextValue");
    countDownText = lookUpComponent<engine::Text>("CountDownText");
    if (countDownText) countDownText->object().setActive(false);

    timerText = lookUpComponent<engine::Text>("TimerText");
    bestTimeText = lookUpComponent<engine::Text>("BestTimeText");
    currentTimeText = lookUpComponent<engine::Text>("CurrentTimeText");
    fadeBackground = lookUpComponent<engine::UiImage>("FadeBackground");
    fuelWarningObject = lookUpObject("LowFuelIndicator");
    setShown(fuelWarningObject, false);

    const int spawn = Globals::selectedSpawnPoint;
    // An index out of range assigns nothing. If spawnPoint is then empty, the error is logged, the
    // camera stays where the scene put it and no truck is placed, but the rest of awake still
    // runs.
    if (spawn >= 0 && spawn < static_cast<int>(spawnPoints.size()))
        spawnPoint = spawnPoints[static_cast<std::size_t>(spawn)];
    if (!spawnPoint)
        engine::Log::error("GameHandler: no start point " + std::to_string(spawn) + " among the " +
                           std::to_string(spawnPoints.size()) + " of the scene");
    // Start and finish points pair up by index: spawn point 2 keeps finish point 2 and switches
    // the others off.
    for (std::size_t i = 0; i < finishPoints.size(); ++i)
        if (static_cast<int>(i) != spawn && finishPoints[i]) finishPoints[i]->object().setActive(false);

    engine::SceneObject* camera = engine::SceneObject::find("Main Camera");
    if (!camera) camera = engine::SceneObject::findWithTagFirst("MainCamera");
    if (camera && spawnPoint)
        camera->transform().setPosition(spawnPoint->position() + engine::Vector3(0, 10, -150));

    // Four labels let coins taken in quick succession animate side by side; slots 0 to 3 hold the
    // objects numbered 1 to 4.
    for (int i = 0; i < 4; ++i) {
        plusCoinsTexts[static_cast<std::size_t>(i)] =
            lookUpComponent<engine::Text>("PlusCoinsText" + std::to_string(i + 1));
        if (auto& label = plusCoinsTexts[static_cast<std::size_t>(i)])
            label->transform().setLocalPosition(kParked);
    }
    plusFuelImage = lookUpComponent<engine::UiImage>("PlusFuelImage");
    for (int i = 0; i < 4; ++i)
        plusCoins[static_cast<std::size_t>(i)] =
            lookUpComponent<engine::UiImage>("PlusCoin" + std::to_string(i + 1));
    plusFuelText = lookUpComponent<engine::Text>("PlusFuelText");
    if (plusFuelText) plusFuelText->transform().setLocalPosition(kParked);

    InGameHUD = lookUpObject("Mobile_OSD");
    gameOverMenu = lookUpObject("FinishMenu");
    pauseMenu = lookUpObject("PauseMenu");
    continuePanel = lookUpObject("ContinuePanel");
    setShown(gameOverMenu, false);
    setShown(pauseMenu, false);
    setShown(continuePanel, false);

    const std::string truckPath = "cars/car" + std::to_string(Globals::selectedCar);
    // A failed load and a missing spawn point end in the same message and leave ourCar unset,
    // which also skips the camera target below.
    if (auto prefab = engine::loadPrefab(truckPath); prefab && spawnPoint)
        ourCar = engine::Handle<engine::SceneObject>(
            engine::instantiate(*prefab, spawnPoint->position(), spawnPoint->rotation()));
    else
        engine::Log::error("GameHandler: the truck \"" + truckPath + "\" could not be placed");

    if (camera && ourCar) {
        const engine::Handle<engine::Transform> target(&ourCar->transform());
        // Either of two follow components may drive the camera; SmoothFollow wins when both are
        // present.
        if (auto* follow = camera->getComponent<SmoothFollow>())
            follow->target = target;
        else if (auto* chase = camera->getComponent<FollowCamera>())
            chase->target = target;
    }
}

void GameHandler::onEnable() {
    // Paired with onDisable, so a video that completes while this component is disabled does not
    // call into it.
    QVVideoManager::videoCompleted.subscribe(this, &GameHandler::DidCompleteRewardedVideoEvent);
}

void GameHandler::onDisable() {
    QVVideoManager::videoCompleted.unsubscribe(this, &GameHandler::DidCompleteRewardedVideoEvent);
}

void GameHandler::start() {
    if (Globals::hasNotch) {
        for (auto* group : {&fuelUI, &coinsUI, &timeUI}) {
            if (!*group) continue;
            engine::Transform& t = (*group)->transform();
            engine::Vector3 p = t.localPosition();
            // Moves the three gauges 40 units along x from wherever the scene laid them out.
            p.x += 40.0f;
            t.setLocalPosition(p);
        }
    }
    QVAdmobManager::HideBanner();
    // awake has already placed the truck, so its controller can be found by now; with no
    // controller the truck audio calls do nothing.
    if (auto* car = engine::World::current().findFirstOfType<OffroadCarController>())
        truckAudio = engine::Handle<TruckAudio>(car->truckAudio());
    AudioManager::Instance()->LowerMenuMusic();
    gameState = WAITING;
    isPaused = false;
    totalCoinsAtStart = Globals::totalCoins;
    setText(totalCoinsText, std::to_string(totalCoinsAtStart));
    setText(fuelBonusText, "0");
    setText(coinsCollectedText, std::to_string(coinsCollected));
    setText(currentCollectedCoinsText, std::to_string(coinsCollected));
    if (fuelSlider) fuelSlider->setValue(static_cast<float>(fuelLeft));
    fadeBlackOut(4.0f);
    startRoutine("Countdown", Countdown());
}

void GameHandler::fadeBlackOut(float time) {
    if (!fadeBackground) return;
    // The tween's functions capture this handle and not the component, so a tween that outlives
    // the image writes nothing.
    engine::Handle<engine::UiImage> image = fadeBackground;
    engine::Color end = image->color();
    end.a = 0.0f;
    auto tween = SimpleTween::SimpleTweener::AddTween<engine::Color>(
        [image]() { return image ? image->color() : engine::Color{}; },
        [image](engine::Color c) {
            if (image) image->setColor(c);
        },
        end, time);
    if (tween) tween->Delay(0.5f);
}

engine::Routine GameHandler::Countdown() {
    co_await engine::WaitForSeconds(0.2f);
    if (countDownText) countDownText->object().setActive(true);
    setText(countDownText, "3");
    co_await engine::WaitForSeconds(0.85f);
    setText(countDownText, "2");
    co_await engine::WaitForSeconds(0.85f);
    setText(countDownText, "1");
    co_await engine::WaitForSeconds(0.85f);
    setText(countDownText, "GO!");
    // About 2.75 s in (0.2 + 3 * 0.85), the fade that began after 0.5 s stands at t = 2.25 / 4 =
    // 0.5625; with the default ease-out 0.4375^3, or about 8%, of its alpha is left when the image
    // goes.
    if (fadeBackground) fadeBackground->object().setActive(false);
    setShown(controlsUI, true);
    // Fuel starts to drain at "GO!", not during the countdown; if the run is already over, the
    // routine leaves at its first check.
    startRoutine("UpdateFuel", UpdateFuel());
    // The finish may already have ended the run while the countdown ran.
    if (gameState != GAME_OVER) gameState = PLAYING;
    // guiTime is measured from here, so the countdown is not part of the run's time.
    startTime = engine::Time::time();
    co_await engine::WaitForSeconds(1.0f);
    if (countDownText) countDownText->setEnabled(false);
    QVAdmobManager::HideBanner();
}

engine::Routine GameHandler::UpdateFuel() {
    for (;;) {
        if (gameState == GAME_OVER) co_return;
        co_await engine::WaitForSeconds(fuelInterval);
        fuelLeft -= 1;
        setFuelDisplay();
        // The run goes on at 0 and ends one tick later, at -1. HandleBestTime and HandleStars use
        // the same test to recognise a run that ended for lack of fuel.
        if (fuelLeft < 0 && gameState != GAME_OVER) {
            // At most one continue is granted per run: a completed video clears canContinue, and a
            // refusal ends the run.
            if (canContinue && QVVideoManager::IsVideoAvailable())
                openContinue();
            else
                DoGameOverThings();
        }
    }
}

void GameHandler::setFuelDisplay() {
    if (!fuelSlider) return;
    fuelSlider->setValue(static_cast<float>(fuelLeft));
    // The number is read back from the slider, so text and gauge show the same value; without a
    // slider neither is updated.
    setText(fuelText, plainNumber(fuelSlider->value()));
}

void GameHandler::TimeUP() {
    // update calls this only in PLAYING, so guiTime keeps its last value for the best time and the
    // stars.
    guiTime = engine::Time::time() - startTime;
    setText(timerText, fixed(guiTime, 1));
}

// Keys come first, then the timer and the low-fuel warning. The early return while fuel is low
// keeps the block at the end from clearing the warning in the same frame.
void GameHandler::update() {
    // P pauses and resumes only a run that can be paused, and never resumes under the pause menu.
    if (engine::Input::getKeyDown(engine::KeyCode::P) && (gameState == WAITING || gameState == PLAYING)) {
        const bool menuOpen = pauseMenu && pauseMenu->activeSelf();
        if (!isPaused) {
            isPaused = true;
            stopTruckAudio();
            engine::Time::setTimeScale(kPauseScale);
        } else if (!menuOpen) {
            isPaused = false;
            engine::Time::setTimeScale(1.0f);
            startTruckAudio();
        }
    }
    // Works in PLAYING only, so during the countdown Escape does nothing, while P and pausePressed
    // do pause.
    if (gameState == PLAYING && engine::Input::getKeyDown(engine::KeyCode::Escape)) {
        if (isPaused)
            resumePressed();
        else
            pausePressed();
    }
    if (gameState == PLAYING) {
        TimeUP();
        if (fuelLeft <= 9) {
            // The flag makes the ticking start once instead of on every frame.
            if (!lowFuelWarningShowing) {
                lowFuelWarningShowing = true;
                AudioManager::Instance()->PlayClockTick();
            }
            if (fuelWarningObject) {
                // Blinks about 0.75 s on and 0.2 s off. Resetting the timer at each change also
                // keeps the second test from switching the object back on in the same frame.
                if (fuelWarningObject->activeSelf() && blinkTimer > 0.75f) {
                    fuelWarningObject->setActive(false);
                    blinkTimer = 0;
                }
                if (!fuelWarningObject->activeSelf() && blinkTimer > 0.2f) {
                    fuelWarningObject->setActive(true);
                    blinkTimer = 0;
                }
            }
            blinkTimer += engine::Time::deltaTime();
            return;
        }
    }
    // Reached when fuel is above 9 again or the state has left PLAYING, as in a continue offer or
    // at the end.
    if (lowFuelWarningShowing) {
        lowFuelWarningShowing = false;
        setShown(fuelWarningObject, false);
        AudioManager::Instance()->StopClockTick();
    }
}

void GameHandler::pausePressed() {
    if (gameState != WAITING && gameState != PLAYING) return;
    showInterstitial();
    stopTruckAudio();
    setShown(pauseMenu, true);
    engine::Time::setTimeScale(kPauseScale);
    isPaused = true;
}

void GameHandler::resumePressed() {
    // A resume during a continue offer or after the end would otherwise set the time scale to 1
    // while those states hold it near zero.
    if (gameState != WAITING && gameState != PLAYING) return;
    startTruckAudio();
    setShown(pauseMenu, false);
    engine::Time::setTimeScale(1.0f);
    isPaused = false;
}

void GameHandler::openContinue() {
    gameState = CONTINUE;
    setShown(continuePanel, true);
    setShown(gameOverMenu, false);
    setShown(InGameHUD, false);
    engine::Time::setTimeScale(kContinueScale);
}

void GameHandler::continueYesPressed() {
    if (gameState != CONTINUE) return;
    // Asking for the video changes no state: fuel comes only with DidCompleteRewardedVideoEvent,
    // so without that event the offer stays open.
    QVVideoManager::DisplayAd();
}

void GameHandler::DidCompleteRewardedVideoEvent() {
    // A video that completes outside an offer must not refill the tank.
    if (gameState != CONTINUE) return;
    engine::Time::setTimeScale(1.0f);
    // Fuel is below 0 when an offer opens, so it is set and not added to.
    fuelLeft = 50;
    gameState = PLAYING;
    setShown(continuePanel, false);
    setShown(gameOverMenu, false);
    setShown(InGameHUD, true);
    canContinue = false;
}

void GameHandler::continueNoPressed() {
    if (gameState != CONTINUE) return;
    // Back to 1 before the end path, whose waitAndStop first waits 0.5 s and then slows time again
    // itself.
    engine::Time::setTimeScale(1.0f);
    setShown(continuePanel, false);
    DoGameOverThings();
}

// Slides the tutorial label to y = 190 and chains the way out: waitAndAnimateUpLabel waits 2 s,
// then animateUpLabel moves it to y = 720. Both slides run on unscaled time.
void GameHandler::animateDownLabel() {
    if (!labelTutorial) return;
    engine::Handle<engine::Transform> label(&labelTutorial->transform());
    // The completion callback runs from the tween runner in a later frame, so it tests a handle
    // instead of using `this` directly.
    engine::Handle<GameHandler> self(this);
    auto tween = SimpleTween::SimpleTweener::AddTween<engine::Vector3>(
        [label]() { return label ? label->localPosition() : engine::Vector3{}; },
        [label](engine::Vector3 v) {
            if (label) label->setLocalPosition(v);
        },
        engine::Vector3(0, 190, 0), 0.6f);
    if (!tween) return;
    tween->UseRealTime(true)->Ease(SimpleTween::Easing::EaseOut)->OnCompleted([self]() {
        if (self) self->waitAndAnimateUpLabel();
    });
}

void GameHandler::waitAndAnimateUpLabel() {
    startRoutine("waitAndAnimateUpLabel", waitAndAnimateUpLabelRoutine());
}

engine::Routine GameHandler::waitAndAnimateUpLabelRoutine() {
    co_await engine::WaitForSeconds(2.0f);
    animateUpLabel();
}

void GameHandler::animateUpLabel() {
    if (!labelTutorial) return;
    engine::Handle<engine::Transform> label(&labelTutorial->transform());
    auto tween = SimpleTween::SimpleTweener::AddTween<engine::Vector3>(
        [label]() { return label ? label->localPosition() : engine::Vector3{}; },
        [label](engine::Vector3 v) {
            if (label) label->setLocalPosition(v);
        },
        engine::Vector3(0, 720, 0), 0.5f);
    if (tween) tween->UseRealTime(true)->Ease(SimpleTween::Easing::EaseIn);
}

void GameHandler::WaitForRealSeconds(float aTime) {
    startRoutine(waitForRealSecondsRoutine(aTime));
}

engine::Routine GameHandler::waitForRealSecondsRoutine(float aTime) {
    while (aTime > 0.0f) {
        // One frame counts for at most 0.2 s, so a hitch stretches the wait: a 1 s frame takes
        // only 0.2 s off.
        aTime -= std::clamp(engine::Time::unscaledDeltaTime(), 0.0f, 0.2f);
        co_await engine::NextFrame{};
    }
}

// ---- pickups ----

void GameHandler::CoinCollected(engine::SceneObject& coin) {
    // A coin already taken (a second collider of the truck in the same step) or taken after the end gives
    // nothing: the end has already credited the run's coins.
    if (gameState == GAME_OVER || !coin.activeSelf()) return;
    // Hiding the coin is what makes the test above refuse a second touch.
    coin.setActive(false);
    AudioManager::Instance()->PlayCoinCollect();
    // A multiplier of 2 makes a coin worth 50. The amount goes to coinsCollected only; the balance
    // gets it in DoGameOverThings.
    const int a = Globals::coinMultiplier * 25;
    coinsCollected += a;
    setText(currentCollectedCoinsText, std::to_string(coinsCollected));
    const std::string text = "+" + std::to_string(a);
    const auto slot = static_cast<std::size_t>(wowCounter);
    // wowCounter must still hold this coin's slot, because animateAdded reads it for the height:
    // slots 0 to 3 start at y = 80, 70, 60 and 50. It advances only afterwards.
    animateAdded(plusCoinsTexts[slot], plusCoins[slot], &text);
    wowCounter = (wowCounter + 1) % 4;
}

void GameHandler::GemCollected(engine::SceneObject& gem) {
    if (gameState == GAME_OVER || !gem.activeSelf()) return;
    gem.setActive(false);
}

void GameHandler::FuelCollected(engine::SceneObject& fuel) {
    if (gameState == GAME_OVER || !fuel.activeSelf()) return;
    AudioManager::Instance()->PlayFuelCollect();
    const FuelRotator* can = fuel.getComponent<FuelRotator>();
    int n = can ? can->fuelAmount : 0;
    if (n <= 0) n = FUEL_BONUS_ADD;
    // Only the count changes here; the gauge shows it at the next UpdateFuel tick.
    fuelLeft += n;
    const std::string text = "+" + std::to_string(n);
    animateAdded(plusFuelText, plusFuelImage, &text);
    fuel.setActive(false);
}

void GameHandler::animateAdded(engine::Handle<engine::Text> label, engine::Handle<engine::UiImage> image,
                               const std::string* text) {
    if (!label) return;
    if (text) label->setText(*text);
    label->transform().setLocalPosition(
        engine::Vector3(-50.0f, 80.0f - 10.0f * static_cast<float>(wowCounter), 0));
    startRoutine(
        moveWow(engine::Handle<engine::Transform>(&label->transform()), label, image, 68.0f, 110.0f));
}

engine::Routine GameHandler::moveWow(engine::Handle<engine::Transform> trans,
                                     engine::Handle<engine::Text> label,
                                     engine::Handle<engine::UiImage> image, float amount, float speed) {
    if (!trans) co_return;
    // The target height is fixed once, and amount is reused for the distance left: a start at y =
    // 80 with 68 to go gives 148.
    const float goTo = trans->localPosition().y + amount;
    for (;;) {
        if (!trans) co_return;
        const float dt = engine::Time::deltaTime();
        // The last 10 units slow down by 1/1.02 per 1/60 s, whatever the frame rate; no time passing
        // (a pause) changes nothing.
        if (amount < 10.0f) speed /= std::pow(1.02f, dt * 60.0f);
        // Within 3 units counts as arrived; a long frame that overshoots makes amount negative and
        // ends the move as well.
        if (amount < 3.0f) {
            wowFinished(trans.get(), label.get(), image.get());
            co_return;
        }
        engine::Vector3 p = trans->localPosition();
        p.y += speed * dt;
        trans->setLocalPosition(p);
        amount = goTo - p.y;
        // Covering 65 units at 110 per second takes about 0.6 s, in which 1.5 per second removes
        // roughly 0.9 of the alpha.
        if (label) setAlpha(label.get(), label->color().a - 1.5f * dt);
        if (image) setAlpha(image.get(), image->color().a - 1.5f * dt);
        co_await engine::NextFrame{};
    }
}

void GameHandler::wowFinished(engine::Transform* trans, engine::Text* label, engine::UiImage* image) {
    if (trans) trans->setLocalPosition(kParked);
    // animateAdded does not set alpha, so without this reset the next label would appear almost
    // faded out.
    setAlpha(label, 1.0f);
    setAlpha(image, 1.0f);
}

// ---- end of the run ----

void GameHandler::DoGameOverThings() {
    // The finish trigger, the fuel routine and a declined offer can all get here; this test lets
    // only the first of them credit the coins.
    if (gameState == GAME_OVER) return;
    showInterstitial();
    gameState = GAME_OVER;
    setShown(gameOverMenu, true);
    setShown(InGameHUD, false);

    Globals::totalCoins += coinsCollected;
    SaveManager::SaveCoins();
    SaveManager::AddAndSaveCoinsCollected(coinsCollected);

    Globals::inGameAdCounter += 1;
    // Counting up from 0, the third ended run passes the test, shows the popup and starts the
    // count again.
    if (Globals::inGameAdCounter > 2) {
        PopupAdManager::ShowPopupAd();
        Globals::inGameAdCounter = 0;
    }
    HandleBestTime();
    // Must come before the achievements and the bonus: it sets starsWon and opens the next level,
    // and both are read afterwards.
    HandleStars();
    HandleAchievementsAndLeaderBoard();
    // Three stars pay 300 coins; the bonus follows this run's stars, whether or not they beat the
    // stored result.
    starBonus = starsWon * 100;
    // The bonus the panel counts is the player's: credited and saved with the balance.
    if (starBonus > 0) {
        Globals::totalCoins += starBonus;
        SaveManager::SaveCoins();
    }
    startRoutine("waitAndStop", waitAndStop());
}

namespace {
bool levelIndexValid(int idx) {
    return idx >= 0 && idx < Globals::levelCount;
}
}  // namespace

void GameHandler::HandleBestTime() {
    const int idx = Globals::selectedLevelIndex;
    if (!levelIndexValid(idx)) {
        engine::Log::error("GameHandler: level index " + std::to_string(idx) +
                           " is not a level; nothing stored");
        return;
    }
    float& best = Globals::levelBestTimes[static_cast<std::size_t>(idx)];
    // A run that ended without fuel shows the stored best time but cannot set one, however short
    // it was.
    if (fuelLeft < 0) {
        setText(bestTimeText, "Best: " + fixed(best, 2));
        setText(currentTimeText, "Time: ----");
        return;
    }
    if (guiTime < best) best = guiTime;
    setText(bestTimeText, "Best: " + fixed(best, 2));
    setText(currentTimeText, "Time: " + fixed(guiTime, 2));
    SaveManager::SaveLevelStars();
}

void GameHandler::HandleStars() {
    const int idx = Globals::selectedLevelIndex;
    // The limits are strict and tested from the tightest up, so they must not decrease from three
    // stars to one: with 30, 40 and 50, a time of exactly 30 earns two stars.
    if (guiTime < Globals::timeTo3Stars)
        starsWon = 3;
    else if (guiTime < Globals::timeTo2Stars)
        starsWon = 2;
    else if (guiTime < Globals::timeTo1Stars)
        starsWon = 1;
    else
        starsWon = 0;
    // An empty tank overrides a good time; the max below still keeps stars won in earlier runs.
    if (fuelLeft < 0) starsWon = 0;
    if (nextButton) nextButton->setInteractable(false);
    if (levelIndexValid(idx)) {
        auto& levelStars = Globals::levelStars;
        levelStars[static_cast<std::size_t>(idx)] =
            std::max(levelStars[static_cast<std::size_t>(idx)], starsWon);
        const int next = idx + 1;
        if (next < static_cast<int>(levelStars.size())) {
            // A negative entry marks a locked level and 0 an open one without stars. Only a locked
            // entry is changed, so stars already won there are not wiped.
            if (starsWon >= 1 && levelStars[static_cast<std::size_t>(next)] < 0)
                levelStars[static_cast<std::size_t>(next)] = 0;
            // Only a level that is open and has a record to load can be reached with "next".
            const bool hasRecord = next < static_cast<int>(Globals::levelToggleTriggers.size());
            if (levelStars[static_cast<std::size_t>(next)] >= 0 && hasRecord && nextButton)
                nextButton->setInteractable(true);
        }
    }
    setText(finishTypeText, starsWon >= 1 ? "Completed!" : "Failed!");
    SaveManager::SaveLevelStars();
    ShowStars(starsWon);
}

void GameHandler::ShowStars(int starCount) {
    // Two stars show stars[0], stars[1] and noStars[2]. The size checks allow lists with fewer
    // than three entries.
    for (int i = 0; i < starCount && i < static_cast<int>(stars.size()); ++i)
        setShown(stars[static_cast<std::size_t>(i)], true);
    if (starCount <= 2)
        for (int i = std::max(starCount, 0); i <= 2 && i < static_cast<int>(noStars.size()); ++i)
            setShown(noStars[static_cast<std::size_t>(i)], true);
}

void GameHandler::HandleAchievementsAndLeaderBoard() {
    sdk::GamesService& games = sdk::GamesService::instance();
    const int total = SaveManager::LoadCoinsCollected();
    games.submitScore(Globals::leaderBoardID_Android, total, "");
    // Every threshold reached is asked for: the service keeps unlocked ones unlocked, and a lower one
    // passed between two ends is never skipped.
    if (total >= 5000) games.unlockAchievement(ACHIEVEMENT_COINS_5000);
    if (total >= 10000) games.unlockAchievement(ACHIEVEMENT_COINS_10000);
    if (total >= 25000) games.unlockAchievement(ACHIEVEMENT_COINS_25000);

    const int idx = Globals::selectedLevelIndex;
    const int count = static_cast<int>(Globals::levelStars.size());
    if (levelIndexValid(idx)) {
        const int n = idx + 1;
        // Since idx counts from 0, entry n belongs to the following level. Index 4 is the fifth
        // level: once entry 5 is open, n = 5 meets the first level threshold below.
        const bool nextOpen = n < count && Globals::levelStars[static_cast<std::size_t>(n)] >= 0;
        const bool lastDone = n == count && starsWon >= 1;
        if (nextOpen || lastDone) {
            if (n >= 5) games.unlockAchievement(ACHIEVEMENT_LEVEL_5);
            if (n >= 10) games.unlockAchievement(ACHIEVEMENT_LEVEL_10);
        }
        if (lastDone) games.unlockAchievement(ACHIEVEMENT_LEVEL_20);
    }
    if (starsWon == 3) games.unlockAchievement(ACHIEVEMENT_THREE_STARS);
}

engine::Routine GameHandler::waitAndStop() {
    co_await engine::WaitForSeconds(0.5f);
    stopTruckAudio();
    // Time all but stands still from here on, which is why CountUpTo paces itself by the real
    // clock.
    engine::Time::setTimeScale(kEndScale);
    CountCollected();
}

void GameHandler::CountCollected() {
    // A twentieth per step: 500 coins count in steps of 25, which is 21 numbers 0.05 s apart,
    // about one second.
    const int step = coinsCollected / 20;
    // The next stage is chained by name: when this count ends it calls "CountStarBonus", the name
    // under which reflect registers the method.
    startRoutine(CountUpTo(0, coinsCollected, step, coinsCollectedText, true, "CountStarBonus"));
    startRoutine(CountUpTo(0, coinsCollected, step, totalCoinsText, false, ""));
}

void GameHandler::CountStarBonus() {
    startRoutine(CountUpTo(0, starBonus, 100, fuelBonusText, true, ""));
    // Goes on from where the first count left this text: 500 coins with a bonus of 300 run through
    // 500, 600, 700 and 800.
    startRoutine(CountUpTo(coinsCollected, coinsCollected + starBonus, 100, totalCoinsText, false, ""));
}

engine::Routine GameHandler::CountUpTo(int fromValue, int toValue, int increment,
                                       engine::Handle<engine::Text> txt, bool playSound,
                                       std::string oncomplete) {
    // A step of 0 would never end the loop below. The follow-up is still called, so the chain goes
    // on when there is nothing to count.
    if (toValue == 0 || increment == 0) {
        if (!oncomplete.empty()) call(oncomplete);
        co_return;
    }
    if (playSound) AudioManager::Instance()->PlayCoinCounter();
    for (int i = fromValue; i <= toValue; i += increment) {
        setText(txt, std::to_string(i));
        const float pauseEndTime = engine::Time::realtimeSinceStartup() + 0.05f;
        while (engine::Time::realtimeSinceStartup() < pauseEndTime)
            co_await engine::NextFrame{};
    }
    // The loop stops short when the step does not divide the range: 1025 coins in steps of 51
    // reach 1020, and this write brings the exact figure.
    setText(txt, std::to_string(toValue));
    if (playSound) AudioManager::Instance()->StopCoinCounter();
    if (!oncomplete.empty()) call(oncomplete);
}

void GameHandler::homePressed() {
    showInterstitial();
    // Undoes the near-zero scale of a pause or of the end panel before the scene changes.
    engine::Time::setTimeScale(1.0f);
    Globals::sceneToLoad = "menu";
    engine::SceneManager::loadScene("loader");
}

void GameHandler::restartPressed() {
    engine::Time::setTimeScale(1.0f);
    // The other selections in Globals stay as they are, so the same level is set up again.
    Globals::sceneToLoad = "track" + std::to_string(Globals::selectedLevel);
    engine::SceneManager::loadScene("loader");
}

void GameHandler::nextPressed() {
    // Checked before any selection changes: the next level must have a record and be open.
    const int next = Globals::selectedLevelIndex + 1;
    if (next < 0 || next >= Globals::levelCount ||
        next >= static_cast<int>(Globals::levelToggleTriggers.size()) ||
        Globals::levelStars[static_cast<std::size_t>(next)] < 0) {
        engine::Log::warning("GameHandler: level " + std::to_string(next) + " is not open or has no record");
        return;
    }
    engine::Time::setTimeScale(1.0f);
    Globals::selectedLevelIndex = next;
    // The whole record is copied before loading, because the next run reads it from Globals:
    // trackNo names the scene, spawnPoint picks start and finish, and the three times are the star
    // limits.
    const Globals::LevelRecord& record = Globals::levelToggleTriggers[static_cast<std::size_t>(next)];
    Globals::selectedLevel = record.trackNo;
    Globals::selectedSpawnPoint = record.spawnPoint;
    Globals::timeTo1Stars = record.timeTo1Stars;
    Globals::timeTo2Stars = record.timeTo2Stars;
    Globals::timeTo3Stars = record.timeTo3Stars;
    Globals::sceneToLoad = "track" + std::to_string(Globals::selectedLevel);
    engine::SceneManager::loadScene("loader");
}

// ---- services ----

void GameHandler::showInterstitial() {
    // Without an SDK object the request is only logged, so pausing, ending and going home work all
    // the same.
    if (TamriSdk* sdk = TamriSdk::Instance())
        sdk->ShowInterstitial();
    else
        engine::Log::info("GameHandler: no TamriSdk in this run; interstitial request skipped");
}

void GameHandler::startTruckAudio() {
    if (truckAudio) truckAudio->StartAudio();
}

void GameHandler::stopTruckAudio() {
    if (truckAudio) truckAudio->StopAudio();
}

}  // namespace game
