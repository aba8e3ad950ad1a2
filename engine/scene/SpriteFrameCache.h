#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Named frames from sprite sheets.
//
// A sheet is described by an XML property list, the file the sprite packer writes:
//
//   <plist version="1.0">
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>Coin.png</key>
//       <dict>
//         <key>frame</key>      <string>{{x,y},{w,h}}</string>
//         <key>offset</key>     <string>{x,y}</string>
//         <key>rotated</key>    <false/>
//         <key>sourceSize</key> <string>{w,h}</string>
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>textureFileName</key> <string>GameSprites.png</string>
//     </dict>
//   </dict>
//   </plist>
//
// - "frame": the picture's rect in sheet pixels, origin at the sheet's top-left, y down. It
//   must lie inside the sheet, sizes zero or more. Required.
// - "offset": the trimmed picture's centre relative to the untrimmed picture's centre, in
//   pixels, y up. Optional, {0,0} by default.
// - "sourceSize": the untrimmed size, which sprites take as content size. Optional, the
//   frame's size by default.
// - "rotated": optional; only <false/> is accepted (the packer never rotates).
// - "textureFileName": the sheet picture, relative to the property list's folder and inside
//   it: an absolute name or one with a ".." part is refused, so a sheet can never open a file
//   elsewhere.
// Numbers may be integers or decimals, with spaces around them. Keys may come in any order.
// A frame entry that breaks a rule of the format is skipped. A sheet that cannot be drawn adds
// nothing: a frame outside the picture, an offset or sourceSize beyond 8192 either way, or a
// picture larger than its frames use (their extent rounded up to a power of two), which is
// refused before it is decoded. A file without a readable sheet adds nothing, with one line
// naming the file and the reason. A frame of a name already known replaces it.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Answers how many frames the file added. When it adds none, says why, naming the file at
    // fault ("res/x.plist is missing"): in `problem` when given, else as a warning.
    size_t addSpriteFramesWithFile(const std::string& plistPath, std::string* problem = nullptr);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeAll();
    size_t size() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    size_t addFrames(const std::string& plistPath, std::string& problem);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
};

}  // namespace engine
