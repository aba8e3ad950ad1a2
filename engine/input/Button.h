#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class TouchListener;
struct Touch;

enum class ButtonPictureSource { File, SpriteFrame };

enum class ButtonEvent { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// A push button: up to three pictures (normal, selected, disabled) and a touch handler.
//
// The pictures are child sprites at the button's origin, anchored at (0, 0); the button's
// content size is the normal picture's and its anchor is (0.5, 0.5). One picture shows at a
// time: the disabled one while disabled, the selected one while a finger presses the button
// inside its box, the normal one otherwise (and in place of a missing one).
//
// Hit area: the bounding box in the parent's space, edges included. A disabled button, or
// one hidden itself or through an ancestor, ignores touches. A touch that begins inside is
// claimed and swallowed (unless setSwallowTouches(false)), and the button follows that one
// finger only:
//   Began      when it begins inside;
//   Moved      on each move (the selected picture shows while the finger is inside);
//   Ended      when it lifts inside the box;
//   Cancelled  when it lifts outside, is cancelled, or the button was disabled or hidden
//              meanwhile (sent once, at the next move or end of that finger).
// A second finger on the button while one is down is not claimed. The listener is registered
// while the button is in a running scene (onEnter to onExit); leaving the scene drops the
// finger it followed without an event.
class Button : public Node {
public:
    using TouchHandler = std::function<void(Button* sender, ButtonEvent type)>;

    // Empty names for the optional pictures mean none. Null when a named picture cannot be
    // made (missing file, unknown frame name) or the normal name is empty.
    static Button* create(const std::string& normal, const std::string& selected = "",
                          const std::string& disabled = "",
                          ButtonPictureSource source = ButtonPictureSource::File);
    ~Button() override;

    void setTouchHandler(TouchHandler handler) { _touchHandler = std::move(handler); }

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A finger that began on the button is down inside its box.
    bool isPressed() const { return _pressed; }

    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;

    // Null for the optional pictures that were not given.
    Sprite* getNormalPicture() const { return _normal.get(); }
    Sprite* getSelectedPicture() const { return _selected.get(); }
    Sprite* getDisabledPicture() const { return _disabled.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    Button() = default;
    bool initWithPictures(const std::string& normal, const std::string& selected,
                          const std::string& disabled, ButtonPictureSource source);

private:
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch, bool cancelled);

    bool acceptsTouches() const;
    bool hits(const Touch& touch) const;
    void setPressed(bool pressed);
    void showPicture();
    void notify(ButtonEvent type);

    RefPtr<Sprite> _normal;
    RefPtr<Sprite> _selected;
    RefPtr<Sprite> _disabled;
    RefPtr<TouchListener> _listener;
    TouchHandler _touchHandler;
    std::optional<int> _trackedTouchId;
    bool _enabled = true;
    bool _pressed = false;
};

}  // namespace engine
