#include "redact.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "views/hardware_rules.h"

namespace report {

namespace rec = sysinfo::recorded;
using sysinfo::Instance;
using sysinfo::Value;

namespace {

// What the recording held: each text replaced, to be replaced inside failure texts as well.
using Secrets = std::set<std::string, std::less<>>;

void keep_secret(Secrets& secrets, std::string_view text) {
    // Shorter texts ("1", "::") would take pieces of ordinary words with them.
    if (text.size() >= 3) secrets.emplace(text);
}

// The texts of a value replaced by the placeholder; true when there was text to replace.
bool redact_value(Value& value, Secrets& secrets) {
    if (auto* text = std::get_if<std::string>(&value)) {
        keep_secret(secrets, *text);
        *text = std::string(REDACTED);
        return true;
    }
    if (auto* list = std::get_if<sysinfo::Texts>(&value)) {
        sysinfo::Texts redacted;
        for (std::string_view item : *list) {
            keep_secret(secrets, item);
            redacted.push_back(REDACTED);
        }
        *list = std::move(redacted);
        return true;
    }
    return false;
}

bool redact_property(Instance& instance, std::string_view property, Secrets& secrets) {
    if (!instance.has(property)) return false;
    Value value = instance.get(property);
    if (!redact_value(value, secrets)) return false;
    instance.set(std::string(property), std::move(value), instance.origin(property));
    return true;
}

// "Ana's iPhone", "Ana’s AirPods Pro": the names phones and headphones give themselves from
// their owner's name.
bool is_given_name(std::string_view name) {
    for (std::string_view apostrophe :
         {std::string_view("'s "), std::string_view("\xE2\x80\x99s ")})
        if (name.find(apostrophe) != std::string_view::npos) return true;
    return false;
}

void redact_class(rec::Class& c, Secrets& secrets) {
    for (auto& instance : c.instances) {
        if (sysinfo::same_name(c.name, "Win32_BIOS")) {
            redact_property(instance, "SerialNumber", secrets);
        } else if (sysinfo::same_name(c.name, "Win32_NetworkAdapterConfiguration")) {
            for (const char* p :
                 {"MACAddress", "IPAddress", "DefaultIPGateway", "DNSServerSearchOrder"})
                redact_property(instance, p, secrets);
        } else if (sysinfo::same_name(c.name, "Win32_PnPEntity")) {
            // Device names are no secret on their own: failure texts keep theirs.
            Secrets unkept;
            if (!views::is_camera(instance)) redact_property(instance, "Caption", unkept);
        } else if (sysinfo::same_name(c.name, "Win32_PnPSignedDriver")) {
            const auto* name = std::get_if<std::string>(&instance.get("DeviceName"));
            if (name && is_given_name(*name)) redact_property(instance, "DeviceName", secrets);
        }
    }
}

void replace_all(std::string& text, std::string_view secret) {
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + REDACTED.size())) {
        text.replace(at, secret.size(), REDACTED);
    }
}

void redact_failure(std::optional<rec::Failure>& failure, const Secrets& secrets) {
    if (!failure) return;
    // The longest first, so that a host name inside a longer text goes with that text.
    std::vector<std::string_view> longest(secrets.begin(), secrets.end());
    std::sort(longest.begin(), longest.end(),
              [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    for (std::string_view secret : longest) replace_all(failure->text, secret);
}

}  // namespace

void redact(rec::Recording& recording) {
    Secrets secrets;
    if (recording.taken.host) {
        keep_secret(secrets, *recording.taken.host);
        recording.taken.host = std::string(REDACTED);
    }
    for (auto& [name, fact] : recording.os)
        if (name == "HostName" || name == "HostIPv4") redact_value(fact.value, secrets);

    for (auto& name_space : recording.namespaces)
        for (auto& c : name_space.classes) redact_class(c, secrets);

    for (auto& name_space : recording.namespaces) {
        redact_failure(name_space.error, secrets);
        for (auto& c : name_space.classes) redact_failure(c.error, secrets);
    }
    redact_failure(recording.os_error, secrets);
    for (auto& [name, fact] : recording.os) redact_failure(fact.error, secrets);
}

}  // namespace report
