#pragma once
// Screens that the services put over the game (an advert playing, the platform's leaderboard
// list). While one is up the hub keeps it modal: the back key closes it and the game below sees
// none of the frame's input, as on a phone where another activity has come to the front.
namespace platform {

class ServiceOverlay {
 public:
  virtual ~ServiceOverlay() = default;
  virtual bool AnyOpen() const = 0;
  // The back key: closes the screen on top.
  virtual void Back() = 0;
};

}  // namespace platform
