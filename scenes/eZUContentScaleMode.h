#pragma once

// How a room layer is fitted to the window.
enum eZUContentScaleMode : int {
    kZUContentScaleModeFitWidth = 0,   // 32 cells fill the window's width
    kZUContentScaleModeFitHeight = 1,  // 24 cells fill the window's height
};
