#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Reads the current GL framebuffer into `rgba`, top row first (as images are stored).
void ReadFramebuffer(int width, int height, std::vector<uint8_t>& rgba);
// Writes a top-row-first RGBA image as PNG, creating the folder; false (logged) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Both in one: the frame as it is now.
bool WriteFramebufferPng(const std::string& path, int width, int height);
// "<folder>/screenshot-YYYYMMDD-HHMMSS.png", with a counter when taken within the same second.
std::string ScreenshotPathIn(const std::string& folder);

}  // namespace platform
