#include "platform/desktop/X11SharedImage.hpp"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

namespace desktop {

struct X11SharedImage::Parts {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  bool mapped = false;
  bool attached = false;
  render::Picture::Channels channels = render::Picture::Channels::bgra;
  unsigned long last_put = 0;  // the serial of the last put the server may not have read yet; 0: none

  Parts() = default;
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  ~Parts() {
    if (attached) XShmDetach(display, &segment);
    if (image != nullptr) {
      image->data = nullptr;  // the segment's, let go of below
      XDestroyImage(image);
    }
    if (mapped) shmdt(segment.shmaddr);
    if (gc != nullptr) XFreeGC(display, gc);
    // The server lets go of its own mapping when it reads the detach, which goes out now.
    if (display != nullptr) XFlush(display);
  }
};

namespace {

// The server maps a segment by its number on its own machine: only a display on this one shares it.
bool on_this_machine(Display* display) {
  const std::string_view name = XDisplayString(display);
  return name.starts_with(':') || name.starts_with("unix:");
}

// The X library reports a refused request to one handler for the whole process, at some later
// time; the attach is made to answer at once, under this handler.
bool attach_refused = false;
int note_refusal(Display* /*display*/, XErrorEvent* /*error*/) {
  attach_refused = true;
  return 0;
}

bool attach(X11SharedImage::Parts& parts) {
  XSync(parts.display, False);
  attach_refused = false;
  XErrorHandler previous = XSetErrorHandler(note_refusal);
  const Status sent = XShmAttach(parts.display, &parts.segment);
  XSync(parts.display, False);
  XSetErrorHandler(previous);
  return sent != 0 && !attach_refused;
}

// Four bytes a pixel, rows packed, 8 bits a channel in the order of one of a picture's.
std::optional<render::Picture::Channels> channels_of(const XImage& image, int width) {
  if (image.bits_per_pixel != 32 || image.bytes_per_line != width * 4 || image.byte_order != LSBFirst) {
    return std::nullopt;
  }
  if (image.green_mask != 0x00FF00UL) return std::nullopt;
  if (image.red_mask == 0xFF0000UL && image.blue_mask == 0x0000FFUL) return render::Picture::Channels::bgra;
  if (image.red_mask == 0x0000FFUL && image.blue_mask == 0xFF0000UL) return render::Picture::Channels::rgba;
  return std::nullopt;
}

// The image of this size in a new segment of shared memory, which the server has attached too;
// what failed otherwise.
const char* share(X11SharedImage::Parts& parts, int width, int height) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(parts.display, parts.window, &attributes) == 0) return "the window's visual is unknown";
  parts.image = XShmCreateImage(parts.display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                nullptr, &parts.segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (parts.image == nullptr) return "the X library made no shared image";
  const std::optional<render::Picture::Channels> channels = channels_of(*parts.image, width);
  if (!channels) return "the window's pixels are not four bytes of 8-bit channels";
  parts.channels = *channels;
  const auto bytes = static_cast<std::size_t>(parts.image->bytes_per_line) * static_cast<std::size_t>(height);
  parts.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (parts.segment.shmid < 0) return std::strerror(errno);
  void* address = shmat(parts.segment.shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(parts.segment.shmid, IPC_RMID, nullptr);
    return std::strerror(errno);
  }
  parts.mapped = true;
  parts.segment.shmaddr = static_cast<char*>(address);
  parts.segment.readOnly = False;
  parts.image->data = parts.segment.shmaddr;
  parts.attached = attach(parts);
  // Marked for removal now, the segment goes when the server and this process have let go of it,
  // however this process ends.
  shmctl(parts.segment.shmid, IPC_RMID, nullptr);
  if (!parts.attached) return "the X server did not attach the shared memory";
  // A copy within the window from where its pixels are missing is answered with GraphicsExpose
  // events, which SDL hands on as window-system events.
  XGCValues values{};
  values.graphics_exposures = True;
  parts.gc = XCreateGC(parts.display, parts.window, GCGraphicsExposures, &values);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return parts.gc == nullptr ? "the X server made no graphics context" : nullptr;
}

// Whether the server has read the last put: every event and reply carries the serial of the last
// request it has dealt with, the put's own completion event among them.
bool read_already(const X11SharedImage::Parts& parts) {
  return parts.last_put == 0 || static_cast<long>(LastKnownRequestProcessed(parts.display) - parts.last_put) >= 0;
}

}  // namespace

std::unique_ptr<X11SharedImage> X11SharedImage::make(SDL_Window* window, int width, int height, std::string& why) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    why = "the window is not on X11";
    return nullptr;
  }
  Display* display = info.info.x11.display;
  if (XShmQueryExtension(display) == 0) {
    why = "the X server has no MIT-SHM";
    return nullptr;
  }
  if (!on_this_machine(display)) {
    why = "the X display is on another machine";
    return nullptr;
  }
  if (width <= 0 || height <= 0) {
    why = "the window has no pixels";
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  parts->display = display;
  parts->window = info.info.x11.window;
  if (const char* failure = share(*parts, width, height)) {
    why = failure;
    return nullptr;
  }
  return std::make_unique<X11SharedImage>(std::move(parts));
}

X11SharedImage::X11SharedImage(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

X11SharedImage::~X11SharedImage() = default;

int X11SharedImage::width() const { return parts_->image->width; }

int X11SharedImage::height() const { return parts_->image->height; }

render::Picture::Channels X11SharedImage::channels() const { return parts_->channels; }

std::span<std::uint8_t> X11SharedImage::pixels() const {
  return {reinterpret_cast<std::uint8_t*>(parts_->segment.shmaddr),
          static_cast<std::size_t>(parts_->image->bytes_per_line) * static_cast<std::size_t>(height())};
}

void X11SharedImage::shift(std::span<const render::DamagePlanner::Shift> shifts) {
  Parts& parts = *parts_;
  for (const render::DamagePlanner::Shift& shift : shifts) {
    const render::PixelRect& to = shift.to;
    XCopyArea(parts.display, parts.window, parts.window, parts.gc, to.x0 - shift.by.x, to.y0 - shift.by.y,
              static_cast<unsigned>(to.width()), static_cast<unsigned>(to.height()), to.x0, to.y0);
  }
}

bool X11SharedImage::lost_shifted_pixels(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr || event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  return event.syswm.msg->msg.x11.event.type == GraphicsExpose;
}

// Only the last put asks for a completion event: the server deals with requests in order.
void X11SharedImage::put(std::span<const SDL_Rect> rects) {
  Parts& parts = *parts_;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const SDL_Rect& rect = rects[i];
    const bool last = i + 1 == rects.size();
    if (last) parts.last_put = NextRequest(parts.display);
    XShmPutImage(parts.display, parts.window, parts.gc, parts.image, rect.x, rect.y, rect.x, rect.y,
                 static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h), last ? True : False);
  }
  XFlush(parts.display);
}

// SDL's event pump has normally read the completion with the frame's input; else it may lie
// unread on the socket; and only else is a round trip to the server needed.
void X11SharedImage::await_read() {
  Parts& parts = *parts_;
  if (!read_already(parts)) XEventsQueued(parts.display, QueuedAfterReading);
  if (!read_already(parts)) XSync(parts.display, False);
  parts.last_put = 0;
}

}  // namespace desktop
