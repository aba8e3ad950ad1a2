#pragma once

// The on-screen controls as the player sees them: six pressed flags it reads every frame, and
// the controls it shows or hides for its form (a vehicle hides the pad's up and down, water
// hides jump). `ZUHudLayer` implements it; the player holds it without owning it.
class ZUHudInput {
public:
    virtual ~ZUHudInput() = default;

    virtual bool isLeftPressed() const = 0;
    virtual bool isRightPressed() const = 0;
    virtual bool isUpPressed() const = 0;
    virtual bool isDownPressed() const = 0;
    virtual bool isJumpPressed() const = 0;
    virtual bool isPunchPressed() const = 0;

    virtual void showAllButtons() = 0;
    virtual void hideAllButtons() = 0;
    virtual void showUp(bool show) = 0;
    virtual void showDown(bool show) = 0;
    virtual void showPunch(bool show) = 0;
    virtual void showJump(bool show) = 0;
    // Lets go of every control, as if every finger had been lifted.
    virtual void resetTouches() = 0;
};
