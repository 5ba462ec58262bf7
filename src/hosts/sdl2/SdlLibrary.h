#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "hosts/pc/Opened.h"

namespace zz {

// libSDL2, taken when the sound or the window starts rather than linked: SDL brings some fifty
// libraries (X11, Wayland, PulseAudio...) that a muted or silent game would otherwise map and
// start up with, and the game must run where SDL is not installed. Each user takes the
// functions it calls into a table of its own (SdlAudioFunctions, SdlVideoFunctions), found by
// name; SDL's headers give only the types and constants. The library is loaded once for all
// its users and goes with the last of them, quitting SDL first once no subsystem of it is up.
// Each load of SDL takes a thread-specific key of its own that the unloading does not give
// back, of the 1024 a process has: a library unloaded kMostUnloads times stays loaded from
// then on, as it would if it were linked.
class SdlLibrary {
 public:
  static constexpr const char* kFileName = "libSDL2-2.0.so.0";
  static constexpr int kMostUnloads = 100;

  // Finds a table's functions by name, keeping the first the library lacks.
  class Binder {
   public:
    explicit Binder(const SdlLibrary& library) : library_(library) {}

    template <typename Function>
    void operator()(const char* name, Function& function) {
      function = reinterpret_cast<Function>(library_.function(name));
      if (function == nullptr && missing_.empty()) missing_ = name;
    }
    // Empty while every function was found.
    const std::string& missing() const { return missing_; }

   private:
    const SdlLibrary& library_;
    std::string missing_;
  };

  // The table `Table` of the library `fileName`, whose `bind(Binder&)` names its functions; it
  // keeps the library loaded. Everyone gets the same table while one holds it: a test that
  // changes one of the window's functions changes the window's own. Where the file or one
  // function is missing, a few words say which.
  template <typename Table>
  static Opened<std::shared_ptr<Table>> table(const char* fileName);

  // Whether someone holds the library `fileName` at this moment.
  static bool isLoaded(const char* fileName);

  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

 private:
  // A table and the library it came from, which goes with it.
  template <typename Table>
  struct Held {
    std::shared_ptr<SdlLibrary> library;
    Table table{};
  };

  SdlLibrary(void* handle, std::string fileName)
      : handle_(handle), fileName_(std::move(fileName)) {}
  static Opened<std::shared_ptr<SdlLibrary>> load(const char* fileName);
  // The library's function of that name; null where it has none.
  void* function(const char* name) const;

  void* handle_ = nullptr;
  std::string fileName_;
};

template <typename Table>
Opened<std::shared_ptr<Table>> SdlLibrary::table(const char* fileName) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<Table>> made;
  const std::lock_guard lock(mutex);
  if (auto table = made[fileName].lock()) return table;
  Opened<std::shared_ptr<SdlLibrary>> library = load(fileName);
  if (!library) return OpenFailure{library.failure()};
  auto held = std::make_shared<Held<Table>>();
  held->library = std::move(*library);
  Binder binder(*held->library);
  held->table.bind(binder);
  if (!binder.missing().empty()) {
    return OpenFailure{std::string(fileName) + " has no " + binder.missing()};
  }
  std::shared_ptr<Table> table(held, &held->table);
  made[fileName] = table;
  return table;
}

}  // namespace zz
