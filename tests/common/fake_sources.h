// Canned WMI connections and operating-system facts for the view tests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "sysinfo/os_facts.h"
#include "sysinfo/wmi.h"
#include "views/machine_access.h"

namespace fake {

struct Query {
    std::string class_name;
    std::vector<std::string> properties;
    std::optional<sysinfo::Filter> filter;
};

// Returns the instances set per class. A class can be made to fail on every query
// (fail_class) or only on its Nth query, counted from 1 (fail_on_query).
class Connection : public sysinfo::Connection {
  public:
    std::map<std::string, sysinfo::Instances> classes;
    std::set<std::string> failing;
    std::map<std::string, int> fail_at;  // class -> number of the query that fails
    std::vector<Query> queries;

    Connection& add(const std::string& class_name, sysinfo::Instance instance) {
        classes[class_name].push_back(std::move(instance));
        return *this;
    }
    Connection& fail_class(const std::string& class_name) {
        failing.insert(class_name);
        return *this;
    }
    Connection& fail_on_query(const std::string& class_name, int n) {
        fail_at[class_name] = n;
        return *this;
    }

    sysinfo::Instances instances(std::string_view class_name,
                                 const std::vector<std::string>& properties,
                                 const std::optional<sysinfo::Filter>& filter) override {
        const std::string name(class_name);
        queries.push_back(Query{name, properties, filter});
        int count = 0;
        for (const auto& q : queries) count += q.class_name == name;
        if (failing.count(name) || (fail_at.count(name) && fail_at[name] == count))
            throw sysinfo::WmiError("Query of " + name + " failed");
        auto it = classes.find(name);
        if (it == classes.end()) return {};
        if (!filter) return it->second;
        sysinfo::Instances matching;
        for (const auto& instance : it->second)
            if (sysinfo::values_equal(instance.get(filter->property), filter->value))
                matching.push_back(instance);
        return matching;
    }
};

// Hands every query to a connection the test keeps: for code that owns its connections (the
// windows, the controller) while the test changes the machine between calls.
class ForwardConnection : public sysinfo::Connection {
  public:
    explicit ForwardConnection(sysinfo::Connection& target) : target_(target) {}
    sysinfo::Instances instances(std::string_view class_name,
                                 const std::vector<std::string>& properties,
                                 const std::optional<sysinfo::Filter>& filter) override {
        return target_.instances(class_name, properties, filter);
    }

  private:
    sysinfo::Connection& target_;
};

// Every fact is set by the test; an unset one throws like a failed system call.
class OsFacts : public sysinfo::OsFacts {
  public:
    std::optional<std::uint64_t> memory;
    std::optional<sysinfo::OsIdentity> identity;
    std::optional<std::string> host;
    std::map<std::string, std::string> addresses;  // host name -> IPv4

    std::uint64_t total_physical_memory() override {
        if (!memory) throw std::runtime_error("memory size unavailable");
        return *memory;
    }
    sysinfo::OsIdentity os_identity() override {
        if (!identity) throw std::runtime_error("system identity unavailable");
        return *identity;
    }
    std::string host_name() override {
        if (!host) throw std::runtime_error("host name unavailable");
        return *host;
    }
    std::string host_ipv4(const std::string& name) override {
        auto it = addresses.find(name);
        if (it == addresses.end()) throw std::runtime_error("cannot resolve " + name);
        return it->second;
    }
};

// The three connections and the facts, wired into views::MachineAccess.
struct Machine {
    Connection w, w_root, w_storage;
    OsFacts os;
    bool root_open = true, storage_open = true;

    views::MachineAccess sources() {
        return views::MachineAccess{&w, root_open ? &w_root : nullptr,
                                    storage_open ? &w_storage : nullptr, &os};
    }
};

inline sysinfo::Value text(const char* s) { return std::string(s); }
inline sysinfo::Value number(std::int64_t n) { return n; }
inline sysinfo::Value unsigned_number(std::uint64_t n) { return n; }
inline sysinfo::Value list(std::vector<std::string> items) {
    return sysinfo::Texts(std::move(items));
}

}  // namespace fake
