/*
 * Turns keyboard, controller and mouse events into changes of a stack of menu pages and into one
 * action the caller must carry out. handle() passes an event to the handler for its device, which
 * moves the selection, goes back or calls choose(); that runs the method stored with the picked
 * item. The items are made afresh from the settings whenever they are asked for, and their order
 * gives the selected index its meaning. Mouse hits use the rectangles of the last build(), so a
 * Redraw answer should be followed by a new build before the next click.
 */
#include "desktop/ZUDesktopMenu.h"

#include <algorithm>

#include "desktop/ZUDesktopSettings.h"

using engine::GameButton;

namespace {

// The fixed arrow keeps working whatever the bindings are, so the menu can be steered even after
// the arrows are bound to something else or to nothing.
bool isNavigation(const ZUKeyBindings& keys, SDL_Scancode key, SDL_Scancode arrow,
                  GameButton control) {
    return key == arrow || keys.controlOf(key) == control;
}

}  // namespace

ZUDesktopMenu::ZUDesktopMenu(ZUDesktopSettings& settings) : _settings(settings) {}

// The two stacks grow together: a page is pushed with the selection of the page it covers, which
// back() takes off again. For the first page that is only a leftover index. Opening the page
// already on top does nothing, so it keeps its selection.
void ZUDesktopMenu::open(ZUPage page) {
    if (!_pages.empty() && _pages.back() == page) {
        return;
    }
    _selections.push_back(_selected);
    _pages.push_back(page);
    _selected = 0;
    _slot = 0;
    _waitingForKey = false;
    _message.clear();
}

// Drops the whole stack, not just the top page. The slot needs no reset here, since open() sets it
// to 0.
void ZUDesktopMenu::close() {
    _pages.clear();
    _selections.clear();
    _selected = 0;
    _waitingForKey = false;
    _message.clear();
}

void ZUDesktopMenu::show(ZUPage page) {
    open(page);
}

std::vector<ZUDesktopMenu::ZUItem> ZUDesktopMenu::items() const {
    std::vector<ZUItem> list;
    if (!isOpen()) {
        return list;
    }
    const auto onOff = [](bool on) { return on ? "ON" : "OFF"; };
    switch (page()) {
        case ZUPage::Title:
            // With a saved game, NEW GAME leads to the question first. Without one there is
            // nothing to forget, so the same words just close the title card.
            if (_progress.saved) {
                list.push_back({"CONTINUE LEVEL " + std::to_string(_progress.level),
                                &ZUDesktopMenu::chooseContinue});
                list.push_back({"NEW GAME", &ZUDesktopMenu::chooseNewGame});
            } else {
                list.push_back({"NEW GAME", &ZUDesktopMenu::chooseContinue});
            }
            list.push_back({"OPTIONS", &ZUDesktopMenu::chooseOptions});
            list.push_back({"CONTROLS", &ZUDesktopMenu::chooseHelp});
            list.push_back({"QUIT", &ZUDesktopMenu::chooseQuit});
            break;
        case ZUPage::NewGameQuestion:
            list.push_back({"NO, KEEP THEM", &ZUDesktopMenu::chooseKeep});
            list.push_back({"YES, START AGAIN", &ZUDesktopMenu::chooseForget});
            break;
        case ZUPage::Pause:
            list.push_back({"RESUME", &ZUDesktopMenu::chooseResume});
            list.push_back({"OPTIONS", &ZUDesktopMenu::chooseOptions});
            list.push_back({"CONTROLS", &ZUDesktopMenu::chooseHelp});
            list.push_back({"QUIT", &ZUDesktopMenu::chooseQuit});
            break;
        case ZUPage::Options:
            list.push_back(
                {"MUSIC  " + std::to_string(_settings.musicVolume), &ZUDesktopMenu::chooseMusic});
            list.push_back({"EFFECTS  " + std::to_string(_settings.effectsVolume),
                            &ZUDesktopMenu::chooseEffects});
            list.push_back({std::string("FULLSCREEN  ") + onOff(_settings.fullscreen),
                            &ZUDesktopMenu::chooseFullscreen});
            {
                std::string mode = ZUDesktopSettings::touchControlsName(_settings.touchControls);
                std::transform(mode.begin(), mode.end(), mode.begin(), ::toupper);
                list.push_back(
                    {"ON-SCREEN CONTROLS  " + mode, &ZUDesktopMenu::chooseTouchControls});
            }
            list.push_back({"KEYS", &ZUDesktopMenu::chooseKeys});
            list.push_back({"BACK", &ZUDesktopMenu::chooseBack});
            break;
        case ZUPage::Keys:
            // One row for each control, in the order of kControls and ahead of the other items:
            // bindKey(), handleKey() and build() use the row's index as the control's.
            for (GameButton control : ZUKeyBindings::kControls) {
                list.push_back(
                    {ZUKeyBindings::controlName(control), &ZUDesktopMenu::chooseBinding});
            }
            list.push_back({"RESTORE DEFAULTS", &ZUDesktopMenu::chooseDefaults});
            list.push_back({"BACK", &ZUDesktopMenu::chooseBack});
            break;
        case ZUPage::Help:
            list.push_back({"BACK", &ZUDesktopMenu::chooseBack});
            break;
    }
    return list;
}

std::vector<std::string> ZUDesktopMenu::itemTexts() const {
    std::vector<std::string> texts;
    for (const ZUItem& item : items()) {
        texts.push_back(item.text);
    }
    return texts;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::move(int rows) {
    const int count = int(items().size());
    if (count == 0) {
        return ZUAction::None;
    }
    // The inner remainder can be negative in C++, so count is added before the second one. With 5
    // items, going up from 0 gives -1, then 4; going down from 4 gives 5, then 0.
    _selected = ((_selected + rows) % count + count) % count;
    _message.clear();
    return ZUAction::Redraw;
}

// Direction is 0 for a plain choice and -1 or 1 for left and right; items without a value to step
// ignore the latter two.
ZUDesktopMenu::ZUAction ZUDesktopMenu::choose(int direction) {
    const std::vector<ZUItem> list = items();
    if (_selected < 0 || size_t(_selected) >= list.size()) {
        return ZUAction::None;
    }
    return (this->*list[size_t(_selected)].choose)(direction);
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::back() {
    if (!isOpen()) {
        return ZUAction::None;
    }
    const ZUPage current = page();
    if (current == ZUPage::Title) {
        return ZUAction::None;  // the title has nothing under it
    }
    // Leaving the pause ends the menu, so the whole stack goes rather than one page.
    if (current == ZUPage::Pause) {
        close();
        return ZUAction::Close;
    }
    _pages.pop_back();
    _selected = _selections.back();
    _selections.pop_back();
    _slot = 0;
    _waitingForKey = false;
    _message.clear();
    // The stack is empty when a page such as the help was opened by itself, so leaving it returns
    // to the game.
    return _pages.empty() ? ZUAction::Close : ZUAction::Redraw;
}

// Ends the waiting whatever comes of it. rebind() gets the key whichever it is, Escape too, and
// its message replaces the prompt; only a real binding answers KeysChanged. The selection must be
// on a control's row, or at() throws.
ZUDesktopMenu::ZUAction ZUDesktopMenu::bindKey(SDL_Scancode key) {
    _waitingForKey = false;
    const GameButton control = ZUKeyBindings::kControls.at(size_t(_selected));
    const ZUKeyBindings::ZURebindOutcome outcome = _settings.keys.rebind(control, _slot, key);
    _message = outcome.message;
    return outcome.result == ZUKeyBindings::ZURebindResult::Bound ? ZUAction::KeysChanged
                                                                  : ZUAction::Redraw;
}

// The order of the tests decides what a key means: waiting for a key comes first, then up and
// down, F1, the catch-all of the title and help pages, and last the keys that go back, clear or
// choose. A key bound to Up therefore still counts as a move on the help page, where other keys
// close it.
ZUDesktopMenu::ZUAction ZUDesktopMenu::handleKey(const SDL_KeyboardEvent& key) {
    if (key.type != SDL_KEYDOWN) {
        return ZUAction::None;
    }
    const SDL_Scancode code = key.keysym.scancode;
    if (_waitingForKey) {
        // The key that started the waiting may still be held down; its repeats must not be taken
        // as the new binding.
        return key.repeat ? ZUAction::None : bindKey(code);
    }
    const ZUKeyBindings& keys = _settings.keys;
    if (isNavigation(keys, code, SDL_SCANCODE_UP, GameButton::Up)) {
        return move(-1);
    }
    if (isNavigation(keys, code, SDL_SCANCODE_DOWN, GameButton::Down)) {
        return move(1);
    }
    // Up and down above may repeat to run through the items; from here on a held key acts once.
    if (key.repeat) {
        return ZUAction::None;
    }
    if (code == SDL_SCANCODE_F1) {
        if (page() == ZUPage::Help) {
            return back();
        }
        open(ZUPage::Help);
        return ZUAction::Redraw;
    }
    if (page() == ZUPage::Title) {
        return choose(0);  // any other key goes on with what is picked
    }
    if (page() == ZUPage::Help) {
        return back();  // any key: read, back to where it was
    }
    // Tested before the left, right, back and choose keys, so Q quits here even if it is bound to
    // Jump, say.
    if (page() == ZUPage::Pause && code == SDL_SCANCODE_Q) {
        return chooseQuit(0);
    }
    if (isNavigation(keys, code, SDL_SCANCODE_LEFT, GameButton::Left)) {
        return choose(-1);
    }
    if (isNavigation(keys, code, SDL_SCANCODE_RIGHT, GameButton::Right)) {
        return choose(1);
    }
    if (code == SDL_SCANCODE_ESCAPE || keys.controlOf(code) == GameButton::Pause) {
        return back();
    }
    if (page() == ZUPage::Keys && (code == SDL_SCANCODE_BACKSPACE || code == SDL_SCANCODE_DELETE) &&
        size_t(_selected) < ZUKeyBindings::kControls.size()) {
        if (_settings.keys.clear(ZUKeyBindings::kControls[size_t(_selected)], _slot)) {
            _message.clear();
            return ZUAction::KeysChanged;
        }
        _message = "A CONTROL KEEPS ONE KEY AT LEAST";
        return ZUAction::Redraw;
    }
    const std::optional<GameButton> control = keys.controlOf(code);
    if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER ||
        code == SDL_SCANCODE_SPACE || control == GameButton::Jump || control == GameButton::Punch ||
        control == GameButton::Shop) {
        return choose(0);
    }
    return ZUAction::None;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::handleButton(Uint8 button) {
    if (_waitingForKey) {
        // The controller keeps its own buttons: any of them gives up waiting.
        _waitingForKey = false;
        _message.clear();
        return ZUAction::Redraw;
    }
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return move(-1);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return move(1);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return page() == ZUPage::Title ? ZUAction::None : choose(-1);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return page() == ZUPage::Title ? ZUAction::None : choose(1);
        case SDL_CONTROLLER_BUTTON_A:
            return page() == ZUPage::Help ? back() : choose(0);
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return page() == ZUPage::Title ? choose(0) : back();
        default:
            return page() == ZUPage::Title ? choose(0) : ZUAction::None;
    }
}

// Serves both hovering and pressing. `point` must be in the design points build() used for the
// rectangles, and an index found here is also an index into items().
ZUDesktopMenu::ZUAction ZUDesktopMenu::handleClick(engine::Vec2 point, bool pressed) {
    int hit = -1;
    for (size_t i = 0; i < _itemRects.size(); ++i) {
        if (_itemRects[i].containsPoint(point)) {
            hit = int(i);
        }
    }
    if (!pressed) {
        // The selection must stay put while a key is awaited, since bindKey() binds the control
        // that is selected when the key comes.
        if (hit >= 0 && hit != _selected && !_waitingForKey) {
            _selected = hit;
            return ZUAction::Redraw;
        }
        return ZUAction::None;
    }
    if (_waitingForKey) {
        _waitingForKey = false;  // a click gives up waiting for a key
        _message.clear();
        return ZUAction::Redraw;
    }
    if (hit < 0) {
        if (page() == ZUPage::Title) {
            return choose(0);  // a click anywhere goes on with what is picked
        }
        return page() == ZUPage::Help ? back() : ZUAction::None;
    }
    _selected = hit;
    if (page() == ZUPage::Keys && size_t(hit) < ZUKeyBindings::kControls.size()) {
        // The key under the pointer: the right half of the row is the second key.
        const engine::Rect& row = _itemRects[size_t(hit)];
        // The split lies at 0.7 of the row, near the start of the second key's column: with
        // columns 100 wide, build() makes the row 306 wide and the split falls about 214 from its
        // left edge.
        _slot = point.x >= row.origin.x + row.size.width * 0.7f ? 1 : 0;
    }
    return choose(0);
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::handle(
    const SDL_Event& event, const std::function<engine::Vec2(float, float)>& toDesign) {
    // The handlers call page(), which needs a page on the stack; this test is what assures it.
    if (!isOpen()) {
        return ZUAction::None;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handleKey(event.key);
        case SDL_CONTROLLERBUTTONDOWN:
            return handleButton(event.cbutton.button);
        case SDL_MOUSEMOTION:
            // A pointer that did not move (the window just under it) picks nothing.
            if (event.motion.which == SDL_TOUCH_MOUSEID ||
                (event.motion.xrel == 0 && event.motion.yrel == 0)) {
                // The mouse events SDL makes from touches carry SDL_TOUCH_MOUSEID and are passed
                // over, here and for presses.
                return ZUAction::None;
            }
            return handleClick(toDesign(float(event.motion.x), float(event.motion.y)), false);
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return ZUAction::None;
            }
            return handleClick(toDesign(float(event.button.x), float(event.button.y)), true);
        default:
            return ZUAction::None;
    }
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseContinue(int direction) {
    if (direction != 0) {
        return ZUAction::None;
    }
    close();
    return ZUAction::Close;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseNewGame(int direction) {
    if (direction != 0) {
        return ZUAction::None;
    }
    open(ZUPage::NewGameQuestion);
    return ZUAction::Redraw;
}

// Only closes the menu; forgetting the saved game is left to the caller, which learns of it by
// NewGame.
ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseForget(int direction) {
    if (direction != 0) {
        return ZUAction::None;
    }
    close();
    return ZUAction::NewGame;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseKeep(int direction) {
    return direction != 0 ? ZUAction::None : back();
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseOptions(int direction) {
    if (direction != 0) {
        return ZUAction::None;
    }
    open(ZUPage::Options);
    return ZUAction::Redraw;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseHelp(int direction) {
    if (direction != 0) {
        return ZUAction::None;
    }
    open(ZUPage::Help);
    return ZUAction::Redraw;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseQuit(int direction) {
    return direction != 0 ? ZUAction::None : ZUAction::Quit;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseResume(int direction) {
    if (direction != 0) {
        return ZUAction::None;
    }
    close();
    return ZUAction::Close;
}

namespace {

// A volume step: left and right go down and up to the ends; choosing goes round.
bool stepVolume(int& volume, int direction) {
    // Choosing at the maximum wraps to 0, while going right there is clamped and returns false, so
    // that no VolumeChanged is answered for a volume that stayed the same.
    const int before = volume;
    if (direction == 0) {
        volume = volume >= ZUDesktopSettings::kMaxVolume ? 0 : volume + 1;
    } else {
        volume = std::clamp(volume + direction, 0, ZUDesktopSettings::kMaxVolume);
    }
    return volume != before;
}

}  // namespace

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseMusic(int direction) {
    return stepVolume(_settings.musicVolume, direction) ? ZUAction::VolumeChanged : ZUAction::None;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseEffects(int direction) {
    return stepVolume(_settings.effectsVolume, direction) ? ZUAction::VolumeChanged
                                                          : ZUAction::None;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseFullscreen(int) {
    _settings.fullscreen = !_settings.fullscreen;
    return ZUAction::FullscreenChanged;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseTouchControls(int direction) {
    static constexpr ZUTouchControls kOrder[] = {ZUTouchControls::Auto, ZUTouchControls::Always,
                                                 ZUTouchControls::Never};
    int index = 0;
    // The search has no end test of its own, so a new mode must be added to kOrder, and the 2 and
    // 3 below raised with it.
    while (kOrder[index] != _settings.touchControls) {
        ++index;
    }
    // Going back one is adding 2 modulo 3, which avoids a negative index: left from Auto (0) gives
    // Never (2), and right from Never gives Auto.
    index = (index + (direction < 0 ? 2 : 1)) % 3;
    _settings.touchControls = kOrder[index];
    return ZUAction::TouchControlsChanged;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseKeys(int direction) {
    if (direction != 0) {
        return ZUAction::None;
    }
    open(ZUPage::Keys);
    return ZUAction::Redraw;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseBinding(int direction) {
    // Left and right pick the first or second key and stop at the ends; a plain choice starts
    // waiting, and the next key press goes to bindKey().
    if (direction != 0) {
        const size_t slot = direction < 0 ? 0 : 1;
        if (slot == _slot) {
            return ZUAction::None;
        }
        _slot = slot;
        _message.clear();
        return ZUAction::Redraw;
    }
    _waitingForKey = true;
    _message = std::string("PRESS A KEY FOR ") +
               ZUKeyBindings::controlName(ZUKeyBindings::kControls.at(size_t(_selected))) +
               ", ESC: CANCEL";
    return ZUAction::Redraw;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseDefaults(int direction) {
    if (direction != 0) {
        return ZUAction::None;
    }
    _settings.keys.restoreDefaults();
    _message = "EVERY KEY IS BACK AS IT CAME";
    return ZUAction::KeysChanged;
}

ZUDesktopMenu::ZUAction ZUDesktopMenu::chooseBack(int direction) {
    return direction != 0 ? ZUAction::None : back();
}
