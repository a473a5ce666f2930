// Paints the game's icon (content/textures/AppIcon) at the sizes a desktop's icon theme asks for:
//   paint_icons FOLDER NAME   writes FOLDER/<N>x<N>/apps/NAME.png for each size.
// The build runs it for the install; nothing of it runs in the game.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/textures/AppIcon.h"
#include "content/textures/Painter.h"
#include "engine/render/Texture.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: paint_icons FOLDER NAME\n");
    return 2;
  }
  // The texture's rows run bottom to top; a PNG's top to bottom.
  stbi_flip_vertically_on_write(1);
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    engine::Texture texture;
    texture.width = texture.height = size;
    texture.pixels.assign(static_cast<size_t>(size) * size * 4, 0);
    content::Painter painter(texture);
    content::DrawAppIcon(painter);
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / sizeName / "apps";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / (std::string(argv[2]) + ".png")).string();
    if (!stbi_write_png(file.c_str(), size, size, 4, texture.pixels.data(), size * 4)) {
      std::fprintf(stderr, "paint_icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
