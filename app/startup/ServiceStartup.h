#pragma once
// The services as this app wires them at start-up: the engine's service hub with this machine's
// implementations (the local advert and game services, the libcurl connectivity check, the
// desktop's URL opener and installed-app query, the data folder's files), the screens those local
// services put over the game, and the steering that tests and scenario scripts use on them.
//
// The app calls StartServices right after it makes its engine, and so does every test fixture
// that runs game code; the game itself only ever sees the hub's interfaces.
namespace engine {
class Engine;
}

namespace platform {
class LocalAdService;
class LocalGameServices;
class ServiceHub;
}  // namespace platform

namespace app {

// Makes `engine`'s hub and installs the local implementations into it, then builds the service
// screens (once per engine: they survive scene loads). Call it before frames run; a fixture
// replaces single services afterwards with ServiceHub::Install.
platform::ServiceHub& StartServices(engine::Engine& engine);

// The current hub's local stand-ins, or null (with a log line) when another implementation is
// installed there.
platform::LocalAdService* LocalAds();
platform::LocalGameServices* LocalGames();

}  // namespace app
