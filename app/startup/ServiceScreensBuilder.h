#pragma once
// The screens the local services put over the game: the rewarded advert's overlay and the list
// screen of the leaderboards or achievements, on a canvas that sorts above every game canvas and
// survives scene loads. With tester.openScreen set, a preview opens one of them by itself.
namespace app {

void BuildServiceScreens();

}  // namespace app
