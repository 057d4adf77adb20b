/*
 * Turns an SDL surface into PNG bytes in a string, through SDL2_image under Emscripten and libpng
 * elsewhere. EncodePng checks the picture, converts it to RGBA32 if needed and empties the output;
 * a callback then appends each block the encoder produces. In the libpng build, Sink carries the
 * string into the callbacks and the error text back out. After a failure the output may hold part
 * of a PNG, so only a true return makes it usable.
 */
#include "platform/render/png_encode.h"

#include <csetjmp>
#include <memory>

#if defined(__EMSCRIPTEN__)
#include <SDL_image.h>
#else
#include <png.h>
#include <zlib.h>
#endif

namespace halvion {
namespace {
struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

#if !defined(__EMSCRIPTEN__)
// Lives in EncodePng's frame, so the message outlasts the jump out of libpng. It is a plain array,
// so filling it allocates nothing.
struct Sink {
  std::string* out;
  char message[256];
};

// libpng reports an error by jumping back to Write's setjmp, so Write holds no object that
// needs its destructor run.
bool Write(SDL_Surface* rgba, Sink& sink) {
  png_structp png = png_create_write_struct(
      PNG_LIBPNG_VER_STRING, &sink,
      [](png_structp p, png_const_charp message) {
        auto* s = static_cast<Sink*>(png_get_error_ptr(p));
        SDL_strlcpy(s->message, message, sizeof s->message);
        // libpng requires that its error handler does not return, so the message is copied first
        // and the jump comes last.
        png_longjmp(p, 1);
      },
      [](png_structp, png_const_charp) {});
  if (!png) {
    SDL_strlcpy(sink.message, "out of memory", sizeof sink.message);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 when first called and non-zero after png_longjmp, so this block also cleans
  // up for errors raised by the calls below. With no info the test stops before setjmp.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(
      png, &sink,
      [](png_structp p, png_bytep data, size_t size) {
        static_cast<Sink*>(png_get_io_ptr(p))->out->append(reinterpret_cast<const char*>(data), size);
      },
      [](png_structp) {});
  png_set_compression_level(png, Z_BEST_SPEED);
  // Fixing one filter, the difference from the pixel to the left, spares libpng choosing a filter
  // for each row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < rgba->h; ++y)
    png_write_row(png, static_cast<png_const_bytep>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
#endif
}  // namespace

bool EncodePng(SDL_Surface* picture, std::string& out, std::string& error) {
  if (!picture || picture->w <= 0 || picture->h <= 0) {
    error = "no picture";
    return false;
  }
  // Owns only the converted copy; `rgba` borrows either that or the caller's surface, which is not
  // freed here.
  std::unique_ptr<SDL_Surface, FreeSurface> converted;
  SDL_Surface* rgba = picture;
  if (picture->format->format != SDL_PIXELFORMAT_RGBA32) {
    converted.reset(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
      error = std::string("cannot be converted to RGBA: ") + SDL_GetError();
      return false;
    }
    rgba = converted.get();
  }
  out.clear();
#if defined(__EMSCRIPTEN__)
  // The page's SDL2_image writes PNGs itself (there is no libpng in the page).
  SDL_RWops* sink = SDL_AllocRW();
  if (!sink) {
    error = SDL_GetError();
    return false;
  }
  sink->hidden.unknown.data1 = &out;
  sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL counts objects here, not bytes; a number below `count` would mean a failed write.
    return count;
  };
  sink->close = [](SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  };
  // With freedst set, SDL2_image closes the sink, and the close callback frees it, so freeing it
  // again here would be a double free.
  if (IMG_SavePNG_RW(rgba, sink, /*freedst=*/1) != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
#else
  Sink sink{&out, {}};
  if (!Write(rgba, sink)) {
    error = sink.message;
    return false;
  }
  return true;
#endif
}

}  // namespace halvion
