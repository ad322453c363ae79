#include "engine/render/RenderSurface.h"

#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <cstring>

#include "engine/core/OutputFile.h"
#include "engine/render/Gl.h"

namespace gh {

Picture readPixels(PixelSize size) {
  Picture p;
  p.size = size;
  const size_t row = size_t(size.width) * 4;
  std::vector<uint8_t> bottomUp(row * size_t(size.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL's rows run bottom to top; pictures and PNG files run top to bottom.
  p.rgba.resize(bottomUp.size());
  for (int y = 0; y < size.height; ++y)
    std::memcpy(p.rgba.data() + size_t(y) * row, bottomUp.data() + size_t(size.height - 1 - y) * row, row);
  // A window shows no alpha: the picture is opaque, as the player sees it. Left as drawn, the
  // half-clear backdrop of a panel would come out washed with white in any picture viewer.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

std::string writePng(const Picture& picture, const std::string& file) {
  if (picture.size.width <= 0 || picture.size.height <= 0) return "the picture is empty";
  // Encoded in memory and written here, where every write is checked: the library's own file
  // writing does not say when the disk is full.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
  };
  if (!stbi_write_png_to_func(append, &png, picture.size.width, picture.size.height, 4, picture.rgba.data(),
                              picture.size.width * 4))
    return "cannot encode the picture for " + file;
  // A picture file is written beside itself and renamed over the old one once whole: a failed
  // write (a full disk) leaves the earlier picture as it was, not an empty file in its place.
  // What is not a regular file (a device, a FIFO a tool reads from) is written to as it is:
  // renaming over it would replace it.
  struct stat st {};
  const bool inPlace = ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  const std::string part = inPlace ? file : file + ".part-" + std::to_string(::getpid());
  OutputFile out;
  if (!(out.open(part) && out.write(png) && out.close())) {
    if (!inPlace) ::unlink(part.c_str());
    return "cannot write the screenshot: " + out.error();
  }
  if (!inPlace && ::rename(part.c_str(), file.c_str()) != 0) {
    const std::string why = std::generic_category().message(errno);
    ::unlink(part.c_str());
    return "cannot write the screenshot " + file + ": " + why;
  }
  return {};
}

}  // namespace gh
