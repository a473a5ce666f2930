#pragma once
// The sound manager's object as every scene brings it: one audio source per sound, each bound to
// its synthesised clip. The first manager made lives across scene loads; a later scene's copy
// removes itself, so building it again costs only the objects (clips are made once per run).
namespace engine {
class GameObject;
}

namespace content {

engine::GameObject* BuildSoundManager();

}  // namespace content
