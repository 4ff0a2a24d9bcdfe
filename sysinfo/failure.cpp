#include "failure.h"

#include <new>

namespace sysinfo {

std::string failure_reason(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        // what() would say "std::bad_alloc": a person reads what happened.
        return OUT_OF_MEMORY;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string with_support_code(const std::string& for_person, const std::string& code) {
    return for_person + "\nCode for support: " + code;
}

}  // namespace sysinfo
