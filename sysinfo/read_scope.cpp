#include "read_scope.h"

namespace sysinfo {
namespace {

thread_local ReadScope* open_scope = nullptr;  // the outermost scope open on this thread

}  // namespace

ReadScope::ReadScope() : outer_(open_scope) {
    if (!outer_) open_scope = this;
}

ReadScope::~ReadScope() {
    if (!outer_) open_scope = nullptr;
}

ReadScope* ReadScope::current() { return open_scope; }

}  // namespace sysinfo
