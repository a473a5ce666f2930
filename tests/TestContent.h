#pragma once
// Every test program but the engine's reads the source tree's content, as a development build of
// the game does: installed before the first test (TestContent.cpp), and put back by tests that
// install another source.
namespace testcontent {

void UseSourceContent();

}  // namespace testcontent
