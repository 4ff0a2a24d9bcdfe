// One view's reads of the machine, shared between the classes that view asks for.
#pragma once

#include <any>
#include <map>
#include <string>

namespace sysinfo {

// While one is open on a thread, what a reader read of the machine may serve the other reads
// of the same view: the PCI functions are scanned once for the video controllers, the entities
// and the USB controllers, and a class asked for twice is read once. Nothing outlives the
// scope: the next view opens its own and reads everything afresh, and with no scope open
// nothing is kept at all. A scope opened inside another one shares the outer one's reads.
class ReadScope {
  public:
    ReadScope();
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

    // What read() gives, read at most once per scope under `key` (which names the source and
    // the root it reads under); read afresh at every call when no scope is open. A read that
    // throws keeps nothing.
    template <typename T, typename Read>
    static T shared(const std::string& key, Read&& read) {
        ReadScope* scope = current();
        if (!scope) return read();
        auto it = scope->kept_.find(key);
        if (it != scope->kept_.end())
            if (const T* kept = std::any_cast<T>(&it->second)) return *kept;
        T value = read();
        scope->kept_.insert_or_assign(key, value);
        return value;
    }

    // Whether a scope is open on this thread.
    static bool is_open() { return current() != nullptr; }

  private:
    static ReadScope* current();
    ReadScope* outer_;
    std::map<std::string, std::any> kept_;
};

}  // namespace sysinfo
