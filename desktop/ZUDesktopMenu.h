#pragma once

#include <SDL_events.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/GameButtons.h"

namespace engine {
class Node;
}
struct ZUDesktopSettings;

// The desktop's own screens, drawn over the frozen room in the game's font: the title card,
// the pause, the options, the key bindings, the controls' help and the question before a new
// game. Keys, a controller's d-pad with A and B, and the mouse drive them. The menu changes
// only the choices it is given and answers what the program must do about it; the game is
// never touched from here.
class ZUDesktopMenu {
public:
    enum class ZUPage { Title, NewGameQuestion, Pause, Options, Keys, Help };
    // What the program does after an event.
    enum class ZUAction {
        None,
        Redraw,         // the page changed: build it again
        Close,          // back to the game (the title's continue, the pause's resume)
        NewGame,        // forget the saved level and coins, start level 1
        Quit,           // leave, saving as any way out does
        VolumeChanged,  // apply the volumes now (and let the effect be heard)
        FullscreenChanged,
        TouchControlsChanged,
        KeysChanged,
    };
    // What the title card says of the saved game.
    struct ZUProgress {
        int level = 1;
        int coins = 0;
        // A saved game worth asking about before it is forgotten.
        bool saved = false;
    };

    static constexpr const char* kTitle = "BOPWICK";
    static constexpr const char* kPauseTitle = "PAUSED";
    static constexpr unsigned char kDimOpacity = 153;

    explicit ZUDesktopMenu(ZUDesktopSettings& settings);

    bool isOpen() const { return !_pages.empty(); }
    ZUPage page() const { return _pages.back(); }
    // Opens `page` over whatever is open (F1's help over the pause returns to the pause).
    void open(ZUPage page);
    void close();
    void setProgress(const ZUProgress& progress) { _progress = progress; }
    int selected() const { return _selected; }
    // The key bindings page waits for the key to bind.
    bool isWaitingForKey() const { return _waitingForKey; }
    // The last refusal or notice on the bindings page; empty when none.
    const std::string& message() const { return _message; }

    // One event while open. `toDesign` turns a window position into design points.
    ZUAction handle(const SDL_Event& event,
                    const std::function<engine::Vec2(float, float)>& toDesign);

    // A new auto-released overlay of the open page for a window of `size` points; also
    // where each item lies, for the mouse. Null when it cannot be made.
    engine::Node* build(const engine::Size& size);

    // The lines of the open page's items, as drawn (tests read them).
    std::vector<std::string> itemTexts() const;

private:
    struct ZUItem {
        std::string text;
        ZUAction (ZUDesktopMenu::*choose)(int direction);
    };

    std::vector<ZUItem> items() const;
    ZUAction move(int rows);
    ZUAction choose(int direction);
    ZUAction back();
    ZUAction bindKey(SDL_Scancode key);
    ZUAction handleKey(const SDL_KeyboardEvent& key);
    ZUAction handleButton(Uint8 button);
    ZUAction handleClick(engine::Vec2 point, bool pressed);
    void show(ZUPage page);

    ZUAction chooseContinue(int);
    ZUAction chooseNewGame(int);
    ZUAction chooseForget(int);
    ZUAction chooseKeep(int);
    ZUAction chooseOptions(int);
    ZUAction chooseHelp(int);
    ZUAction chooseQuit(int);
    ZUAction chooseResume(int);
    ZUAction chooseMusic(int direction);
    ZUAction chooseEffects(int direction);
    ZUAction chooseFullscreen(int);
    ZUAction chooseTouchControls(int direction);
    ZUAction chooseKeys(int);
    ZUAction chooseBinding(int direction);
    ZUAction chooseDefaults(int);
    ZUAction chooseBack(int);

    ZUDesktopSettings& _settings;
    std::vector<ZUPage> _pages;
    // The item picked on each page under the open one, picked again on the way back.
    std::vector<int> _selections;
    ZUProgress _progress;
    int _selected = 0;
    // The bindings page: which of a control's two keys the selection is on.
    size_t _slot = 0;
    bool _waitingForKey = false;
    std::string _message;
    // Where each item was drawn, in design points, for the mouse.
    std::vector<engine::Rect> _itemRects;
};
