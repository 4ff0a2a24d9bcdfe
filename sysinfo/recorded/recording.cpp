/*
 * Turns live answers into a `Recording` and a `Recording` back into live-looking answers. Taking
 * one walks the catalog namespace by namespace and stores a failure beside the data it belongs to,
 * so the walk goes on after it. Replaying looks the stored entries up by name and throws the
 * stored failures again as exceptions. The replay objects share ownership of the recording, so
 * they stay valid after the caller drops its own pointer.
 */
#include "recording.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "sysinfo/catalog.h"
#include "sysinfo/failure.h"

namespace sysinfo::recorded {

namespace {

// Carries the text and the code only; a failure with `after` set needs IncompleteQuery instead, or
// the count is lost.
[[noreturn]] void raise(const Failure& failure) { throw WmiError(failure.text, failure.code); }

Class record_class(Connection& connection, const CatalogEntry& entry) {
    Class out{std::string(entry.class_name), std::nullopt, {}};
    try {
        out.instances = connection.instances(entry.class_name, entry.properties, entry.filter);
    } catch (const IncompleteQuery& incomplete) {
        // This handler stands before the general one, which would also match and would throw away
        // the delivered instances. The count is set even when it is 0, which still differs from a
        // query that failed outright.
        out.error = current_failure();
        out.instances = incomplete.delivered();
        out.error->after = out.instances.size();
    } catch (...) {
        out.error = current_failure();
        out.instances.clear();
    }
    return out;
}

Namespace record_namespace(std::string_view name_space, const ConnectFunction& connect) {
    Namespace out{std::string(name_space), std::nullopt, {}};
    std::unique_ptr<Connection> connection;
    try {
        connection = connect(name_space);
        // A null connection is turned into an exception here so that the handler below records it
        // like any other failure to open.
        if (!connection) throw WmiError("no connection");
    } catch (...) {
        out.error = current_failure();
        return out;
    }
    for (const auto& entry : catalog())
        if (entry.name_space == name_space) out.classes.push_back(record_class(*connection, entry));
    return out;
}

// Each fact read on its own; one that fails keeps its reason.
std::vector<std::pair<std::string, Fact>> record_os(OsFacts* os,
                                                    const std::optional<Failure>& os_error) {
    std::vector<std::pair<std::string, Fact>> out;
    auto fact = [&](const char* name, const std::function<Value()>& read) {
        Fact f;
        try {
            // With no `os`, each fact still gets an entry, carrying `os_error` if there is one and
            // a general text otherwise, so the list has the same names either way.
            if (!os) {
                if (os_error) raise(*os_error);
                throw std::runtime_error("The operating-system facts are not available");
            }
            f.value = read();
        } catch (...) {
            f.value = Value{};
            f.error = current_failure();
        }
        out.emplace_back(name, std::move(f));
    };
    fact("TotalPhysicalMemory", [&] { return Value{os->total_physical_memory()}; });
    // Name, Release and Version share one successful call. If the call throws, nothing is stored,
    // so the next of the three calls again and records its own error.
    std::optional<OsIdentity> identity;
    auto identify = [&]() -> const OsIdentity& {
        if (!identity) identity = os->os_identity();
        return *identity;
    };
    fact("Name", [&] { return Value{identify().name}; });
    fact("Release", [&] { return Value{identify().release}; });
    fact("Version", [&] { return Value{identify().version}; });
    // Filled by the HostName fact and used by HostIPv4, so HostName must be read first. If it
    // failed, the address is recorded as failed too, without a lookup.
    std::optional<std::string> host;
    fact("HostName", [&] { return Value{*(host = os->host_name())}; });
    fact("HostIPv4", [&] {
        if (!host) throw std::runtime_error("The host name is not known");
        return Value{os->host_ipv4(*host)};
    });
    return out;
}

class ReplayConnection final : public Connection {
  public:
    ReplayConnection(std::shared_ptr<const Recording> recording, const Namespace& name_space)
        : recording_(std::move(recording)), namespace_(name_space) {}

    Instances instances(std::string_view class_name, const std::vector<std::string>&,
                        const std::optional<Filter>&) override {
        for (const auto& recorded : namespace_.classes) {
            if (!same_name(recorded.name, class_name)) continue;
            // Tests whether `after` is set, not its value: a query that failed after 0 instances
            // is also replayed as incomplete. The check comes before the plain error, which would
            // otherwise hide it.
            if (recorded.error && recorded.error->after)
                throw IncompleteQuery(*recorded.error, recorded.instances);
            if (recorded.error) raise(*recorded.error);
            return recorded.instances;
        }
        return {};
    }

  private:
    std::shared_ptr<const Recording> recording_;  // keeps namespace_ alive
    // Refers into the recording, so it must be one of that recording's own namespaces, not a copy.
    const Namespace& namespace_;
};

class ReplayOsFacts final : public OsFacts {
  public:
    explicit ReplayOsFacts(std::shared_ptr<const Recording> recording)
        : recording_(std::move(recording)) {}

    std::uint64_t total_physical_memory() override {
        const Value& value = read("TotalPhysicalMemory");
        if (auto bytes = as_unsigned(value)) return *bytes;
        throw std::runtime_error("The recording holds no total physical memory");
    }
    OsIdentity os_identity() override {
        // One failed or missing member makes the whole identity throw, so recording a replay gives
        // Name, Release and Version the same error.
        return OsIdentity{text("Name"), text("Release"), text("Version")};
    }
    std::string host_name() override { return text("HostName"); }
    std::string host_ipv4(const std::string&) override { return text("HostIPv4"); }

  private:
    const Value& read(const char* name) const {
        const Fact* fact = recording_->fact(name);
        if (!fact) throw std::runtime_error(std::string("The recording holds no ") + name);
        if (fact->error) raise(*fact->error);
        return fact->value;
    }
    std::string text(const char* name) const {
        if (auto* s = std::get_if<std::string>(&read(name))) return *s;
        throw std::runtime_error(std::string("The recording holds no text for ") + name);
    }

    std::shared_ptr<const Recording> recording_;
};

}  // namespace

const Fact* Recording::fact(std::string_view name) const {
    for (const auto& [n, f] : os)
        if (n == name) return &f;
    return nullptr;
}

Failure current_failure() {
    Failure failure{std::nullopt, failure_reason(), std::nullopt};
    // Rethrows the exception being handled to learn its type; with none in flight, `throw;` would
    // end the program. Exceptions other than WmiError leave the code empty.
    try {
        throw;
    } catch (const WmiError& e) {
        failure.code = e.code();
    } catch (...) {
    }
    return failure;
}

Recording take_recording(const ConnectFunction& connect, OsFacts* os,
                         const std::optional<Failure>& os_error) {
    Recording recording;
    for (auto name_space : catalog_namespaces())
        recording.namespaces.push_back(record_namespace(name_space, connect));
    if (!os) recording.os_error = os_error;
    recording.os = record_os(os, os_error);
    return recording;
}

ConnectFunction replay_connect(std::shared_ptr<const Recording> recording) {
    // The lambda holds its own share of the recording and passes one to each connection, so a
    // connection may outlive the function that opened it.
    return [recording](std::string_view name_space) -> std::unique_ptr<Connection> {
        for (const auto& recorded : recording->namespaces) {
            if (!same_name(recorded.name, name_space)) continue;
            if (recorded.error) raise(*recorded.error);
            return std::make_unique<ReplayConnection>(recording, recorded);
        }
        throw WmiError("The recording holds no namespace " + std::string(name_space));
    };
}

std::unique_ptr<OsFacts> replay_os_facts(std::shared_ptr<const Recording> recording) {
    // Throws at once, before any fact is asked for, as a machine whose facts could not be opened
    // would.
    if (recording->os_error) raise(*recording->os_error);
    return std::make_unique<ReplayOsFacts>(std::move(recording));
}

}  // namespace sysinfo::recorded
