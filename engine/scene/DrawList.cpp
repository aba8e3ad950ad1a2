/*
 * Records a frame as an ordered command list beside one shared vertex array, four vertices to a
 * quad. Quad commands refer to the array by quad index, so commands and vertices must be cleared
 * together.
 */
#include "engine/scene/DrawList.h"

namespace engine {

void DrawList::clear() {
    _commands.clear();
    _vertices.clear();
}

void DrawList::addQuad(Texture* texture, const DrawVertex corners[4]) {
    // Taken before the insert: with 8 vertices stored, the new quad is number 2.
    uint32_t index = static_cast<uint32_t>(_vertices.size() / 4);
    _vertices.insert(_vertices.end(), corners, corners + 4);
    // Only the last command can grow, which preserves drawing order; a target command in between
    // starts a new batch.
    if (!_commands.empty() && _commands.back().kind == DrawCommand::Kind::Quads &&
        _commands.back().texture == texture) {
        ++_commands.back().quadCount;
        return;
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quads;
    command.texture = texture;
    command.firstQuad = index;
    command.quadCount = 1;
    _commands.push_back(command);
}

void DrawList::beginTarget(Texture* target, const ColorRGBA& clearColor) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::BeginTarget;
    command.texture = target;
    command.clearColor = clearColor;
    _commands.push_back(command);
}

void DrawList::endTarget() {
    DrawCommand command;
    command.kind = DrawCommand::Kind::EndTarget;
    _commands.push_back(command);
}

}  // namespace engine
