/*
 * Shows one message box at a time and fades it in and out. NewCoice empties the previous content,
 * clones a button per choice from the templates, lays the clones out in a row and starts the fade;
 * each clone also closes the box when clicked. awake must have run first: it finds or adds the
 * CanvasGroup, and without one fade ends at once. Open and Close each stop the running fade before
 * starting their own.
 */
#include "game/menu/panels/PopUp.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

namespace {
constexpr float kButtonGap = 24.0f;  // canvas units between the buttons of a row
constexpr int kSortingAbove = 100;   // a moved pop-up draws over the canvas it came from
}  // namespace

engine::Handle<PopUp> PopUp::m_instance;

void PopUp::reflect(engine::TypeBuilder<PopUp>& t) {
    t.field("fadeSpeed", &PopUp::fadeSpeed)
        .field("avatars", &PopUp::avatars)
        .field("messageText", &PopUp::messageText)
        .field("yesButtonEtalon", &PopUp::yesButtonEtalon)
        .field("noButtonEtalon", &PopUp::noButtonEtalon)
        .field("okButtonEtalon", &PopUp::okButtonEtalon)
        .field("defaultButtonEtalon", &PopUp::defaultButtonEtalon)
        .field("closeButton", &PopUp::closeButton)
        .op("Open", &PopUp::Open)
        .op("Close", &PopUp::Close)
        .op("Clear", &PopUp::Clear);
}

PopUp* PopUp::Inst() {
    if (m_instance) return m_instance.get();
    if (auto* found = engine::World::current().findFirstOfType<PopUp>()) {
        m_instance = found;
        return found;
    }
    engine::Log::error("One active PopUp is needed in the scene");
    return nullptr;
}

// The static getters give callers a template to put in a pButt's etalon; the result is null
// without a pop-up or when the field is unset.
engine::Button* PopUp::YES() {
    PopUp* p = Inst();
    return p ? p->yesButtonEtalon.get() : nullptr;
}
engine::Button* PopUp::NO() {
    PopUp* p = Inst();
    return p ? p->noButtonEtalon.get() : nullptr;
}
engine::Button* PopUp::OK() {
    PopUp* p = Inst();
    return p ? p->okButtonEtalon.get() : nullptr;
}
engine::Button* PopUp::DEFAULT() {
    PopUp* p = Inst();
    return p ? p->defaultButtonEtalon.get() : nullptr;
}

void PopUp::ensureOwnRoot() {
    bool shared = false;
    // Looks at each ancestor up to the root: one with a second child means other objects hang from
    // the same root.
    for (engine::SceneObject* o = &object(); o->parent(); o = o->parent())
        shared |= o->parent()->childCount() > 1;
    if (!shared) return;
    engine::Log::warning("PopUp '" + object().path() +
                         "' shares its root with other objects; it is moved onto a root of its own");
    // Looked up before the move, as the search follows the present parents. Its scaling is copied
    // so the new canvas scales alike; a sorting order of 5 gives 105, and no canvas gives 100.
    engine::Canvas* from = object().getComponentInParent<engine::Canvas>();
    engine::SceneObject* root = engine::World::current().createObject("PopUp Root", nullptr, true);
    auto* canvas = root->addComponent<engine::Canvas>();
    if (from) {
        canvas->setScaleMode(from->scaleMode());
        canvas->setReferenceResolution(from->referenceResolution());
        canvas->setMatchWidthOrHeight(from->matchWidthOrHeight());
    }
    canvas->setSortingOrder((from ? from->sortingOrder() : 0) + kSortingAbove);
    object().setParent(root, false);
}

void PopUp::awake() {
    // Comes before the test for a second pop-up, whose branch destroys the whole root.
    ensureOwnRoot();
    PopUp* instance = Inst();
    if (instance && instance != this) {
        engine::SceneObject* root = object().root();
        root->setActive(false);
        engine::SceneObject::destroy(root);
        return;
    }
    engine::SceneObject::keepAcrossLoads(&object());
    for (engine::Button* b : {YES(), NO(), OK(), DEFAULT()})
        if (b) b->object().setActive(false);
    if (closeButton) {
        engine::Handle<PopUp> self(this);
        closeButton->onClick().addListener([self] {
            if (self) self->Close();
        });
    }
    auto* group = object().getComponent<engine::CanvasGroup>();
    if (!group) group = object().addComponent<engine::CanvasGroup>();
    cGroup = group;
    group->setAlpha(0.0f);
    group->setInteractable(false);
    group->setBlocksRaycasts(false);
    object().setAsLastSibling();
}

void PopUp::NewCoice(const std::string& _message, int _avatarIndex, const std::vector<pButt>& _buttons) {
    Clear();
    if (messageText) messageText->setText(_message);
    // An index outside the list, such as -1, hides all the avatars.
    for (std::size_t i = 0; i < avatars.size(); ++i)
        if (avatars[i]) avatars[i]->object().setActive(int(i) == _avatarIndex);
    engine::Handle<PopUp> self(this);
    for (const pButt& b : _buttons) {
        if (!b.etalon) {
            engine::Log::warning("PopUp: a button without a template is left out");
            continue;
        }
        engine::SceneObject& etalon = b.etalon->object();
        engine::SceneObject* clone = engine::instantiate(etalon, etalon.parent());
        auto* button = clone ? clone->getComponent<engine::Button>() : nullptr;
        if (!button) continue;
        if (b.action) button->onClick().addListener(b.action);
        // An empty text keeps the caption of the template.
        if (!b.text.empty())
            if (auto* caption = clone->getComponentInChildren<engine::Text>(true)) caption->setText(b.text);
        button->onClick().addListener([self] {
            if (self) self->Close();
        });
        // The templates are switched off in awake, so a clone has to be switched on.
        clone->setActive(true);
        allButtons.emplace_back(button);
    }
    layOutButtons();
    Open();
}

// The clones stand in one centred row at their templates' height, whichever templates they came from.
void PopUp::layOutButtons() {
    std::vector<engine::RectTransform*> rects;
    float width = 0, centre = 0;
    for (auto& b : allButtons)
        if (auto* r = b ? b->object().rectTransform() : nullptr) {
            rects.push_back(r);
            width += r->size().x;
            centre += r->anchoredPosition().x;
        }
    // A lone button keeps the place of its template.
    if (rects.size() < 2) return;
    centre /= float(rects.size());
    width += kButtonGap * float(rects.size() - 1);
    // Two buttons 100 wide at -60 and 60 give centre 0 and width 224, so x starts at -112; with
    // pivots of 0.5 they land at -62 and 62, which leaves the gap of 24 between their edges.
    float x = centre - width / 2;
    for (auto* r : rects) {
        const float w = r->size().x;
        const float pivotX = r->pivot().x;
        r->setAnchoredPosition({x + w * pivotX, r->anchoredPosition().y});
        x += w + kButtonGap;
    }
}

void PopUp::Clear() {
    for (auto& b : allButtons)
        if (b) {
            // Gone from sight now; the object itself goes at the end of the frame.
            b->object().setActive(false);
            engine::SceneObject::destroy(&b->object());
        }
    allButtons.clear();
    if (messageText) messageText->setText("");
}

void PopUp::Open() {
    // Two fades at once would pull the alpha both ways; the new one goes on from the present
    // alpha.
    stopAllRoutines();
    startRoutine(fade(true));
}

void PopUp::Close() {
    stopAllRoutines();
    startRoutine(fade(false));
}

engine::Routine PopUp::fade(bool show) {
    if (!cGroup) co_return;
    const float target = show ? 1.0f : 0.0f;
    // Switched at the start, so a closing box stops taking clicks before it has faded.
    cGroup->setInteractable(show);
    cGroup->setBlocksRaycasts(show);
    // Each frame covers a share of the remaining gap, so the alpha would only creep up on its
    // target; within 0.05 the loop ends and the exact value is set. At fadeSpeed 5 and 0.02 s a
    // frame the share is 0.1: 0, 0.1, 0.19 and so on. The clamp stops a long frame from
    // overshooting. The group is tested again after each wait because it may be gone by then.
    while (cGroup && std::abs(target - cGroup->alpha()) > 0.05f) {
        const float a = cGroup->alpha();
        cGroup->setAlpha(a + (target - a) * engine::Mathf::clamp01(engine::Time::deltaTime() * fadeSpeed));
        co_await engine::NextFrame{};
    }
    if (cGroup) cGroup->setAlpha(target);
    co_await engine::NextFrame{};
}

}  // namespace game
