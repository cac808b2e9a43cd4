/*
 * Connects the interface to the engine by entering the widget types in the type registry and
 * hooking the single UiSystem into the frame loop and the renderer.
 */
#include "engine/ui/UiTypes.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ClipAnimation.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/SaveDamageNotice.hpp"
#include "engine/ui/SceneErrorScreen.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void registerUiTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    r.add<Canvas>("Canvas");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<RectMask>("RectMask");
    r.add<Text>("Text");
    // The one type here whose registered name differs from its class; lookups by name must use
    // "Image".
    r.add<UiImage>("Image");
    r.add<RawImage>("RawImage");
    r.add<Button>("Button");
    r.add<Toggle>("Toggle");
    r.add<ToggleGroup>("ToggleGroup");
    r.add<Slider>("Slider");
    r.add<ScrollView>("ScrollView");
    r.add<EventTrigger>("EventTrigger");
    r.add<ClipAnimation>("ClipAnimation");
    r.add<SceneErrorScreen>("SceneErrorScreen");
    r.add<SaveDamageNotice>("SaveDamageNotice");
    // Both hooks below end at the same instance, which matters because the screen size stored by
    // collect is the one update uses to fit canvases and route pointers.
    Runtime::addSystem(&UiSystem::instance());
    RenderSystem::setUiCollector(&UiSystem::collect);
}

}  // namespace engine
