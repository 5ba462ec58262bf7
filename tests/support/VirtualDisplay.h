#pragma once

// A private X server (Xvfb) for the window's tests and benchmarks, and an X client that reads
// the window's pixels, types on its keyboard and closes it as a window manager would.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/Eventually.h"
#include "support/OnPath.h"

namespace zz {

// Xvfb on the first free display, which it names itself once it takes connections: no fixed
// number to collide with another run's, and no sleeping until it is up.
class Xvfb {
 public:
  Xvfb(int width, int height) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // gone with its test, however that ends
      dup2(ready[1], 3);  // the one descriptor it keeps open for the display's number
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);  // its notes on missing fonts and extensions
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    pollfd fd{ready[0], POLLIN, 0};
    char c = 0;
    // Generous: only a fail-safe for a server that never comes up.
    while (poll(&fd, 1, 30'000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty() && c == '\n') name_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // ":N", or empty where the server did not start.
  const std::string& name() const { return name_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The 0xRRGGBB pixels of a window, row by row.
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
  }
};

// A client of the display that finds a process's window and acts on it.
class WindowProbe {
 public:
  explicit WindowProbe(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    // Xlib's own handler ends the process on any error, such as a window that went away
    // between the listing and the look at it (SDL makes and drops one as it starts): a call
    // that fails gives nothing instead.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~WindowProbe() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  WindowProbe(const WindowProbe&) = delete;
  WindowProbe& operator=(const WindowProbe&) = delete;

  bool connected() const { return display_ != nullptr; }

  // The shown top-level window of process `pid` (as it names itself in _NET_WM_PID), or 0.
  Window windowOf(pid_t pid) {
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
          continue;
        }
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &value) == Success &&
            value != nullptr) {
          if (items == 1 &&
              *reinterpret_cast<unsigned long*>(value) == static_cast<unsigned long>(pid)) {
            found = children[i];
          }
          XFree(value);
        }
      }
      if (children != nullptr) XFree(children);
    }
    return found;
  }

  WindowPicture picture(Window window) {
    WindowPicture picture;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return picture;
    XImage* image =
        XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        picture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
      }
    }
    XDestroyImage(image);
    return picture;
  }

  // A key pressed and let go on the keyboard, in `window` (given the focus: no window manager
  // runs to give it).
  void typeKey(Window window, KeySym key) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    const KeyCode code = XKeysymToKeycode(display_, key);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
  }

  // The window made that size, as a user dragging its frame would.
  void resize(Window window, int width, int height) {
    XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
  }

  // Another window over the whole display for a moment: what it covered is lost (no backing
  // store) until the window draws it again.
  void coverAll() {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes rootAttributes{};
    XGetWindowAttributes(display_, root, &rootAttributes);
    const Window cover =
        XCreateWindow(display_, root, 0, 0, static_cast<unsigned>(rootAttributes.width),
                      static_cast<unsigned>(rootAttributes.height), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, cover);
    XSync(display_, False);
    XDestroyWindow(display_, cover);
    XSync(display_, False);
  }

  // What a window manager sends when the user clicks the window's close button.
  void askToClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
  }

 private:
  Display* display_ = nullptr;
};

}  // namespace zz
