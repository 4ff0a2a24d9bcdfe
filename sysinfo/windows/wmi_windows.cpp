// The WMI client on Windows: COM, IWbemLocator and one IWbemServices per namespace.
// windows.h first, the other Windows headers need it.
// clang-format off
#include <windows.h>
#include <oleauto.h>
#include <wbemcli.h>
// clang-format on

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "mended_connection.h"
#include "sysinfo/failure.h"
#include "sysinfo/wmi.h"
#include "sysinfo/wql.h"
#include "variant.h"

namespace sysinfo {
namespace {

// Owns one COM reference.
template <typename T>
class Com {
  public:
    Com() = default;
    ~Com() { reset(); }
    Com(Com&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Com& operator=(Com&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;

    void reset() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T** put() {
        reset();
        return &p_;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }

  private:
    T* p_ = nullptr;
};

class Bstr {
  public:
    explicit Bstr(const std::wstring& text) : b_(SysAllocString(text.c_str())) {}
    ~Bstr() { SysFreeString(b_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return b_; }

  private:
    BSTR b_;
};

class Variant {
  public:
    Variant() { VariantInit(&v_); }
    ~Variant() { VariantClear(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    VARIANT* get() { return &v_; }
    const VARIANT& operator*() const { return v_; }

  private:
    VARIANT v_;
};

std::string hresult_text(HRESULT hr) {
    struct Known {
        HRESULT code;
        const char* meaning;
    };
    static constexpr Known KNOWN[] = {
        {static_cast<HRESULT>(WBEM_E_FAILED), "generic failure"},
        {static_cast<HRESULT>(WBEM_E_NOT_FOUND), "not found"},
        {static_cast<HRESULT>(WBEM_E_ACCESS_DENIED), "access denied"},
        {static_cast<HRESULT>(WBEM_E_PROVIDER_FAILURE), "provider failure"},
        {static_cast<HRESULT>(WBEM_E_INVALID_NAMESPACE), "invalid namespace"},
        {static_cast<HRESULT>(WBEM_E_INVALID_CLASS), "invalid class"},
        {static_cast<HRESULT>(WBEM_E_INVALID_QUERY), "invalid query"},
        {static_cast<HRESULT>(WBEM_E_INVALID_PARAMETER), "invalid parameter"},
        {static_cast<HRESULT>(WBEM_E_SHUTTING_DOWN), "WMI is shutting down"},
        {static_cast<HRESULT>(WBEM_E_TRANSPORT_FAILURE), "transport failure"},
        {E_ACCESSDENIED, "access denied"},
        {E_OUTOFMEMORY, "out of memory"},
        {REGDB_E_CLASSNOTREG, "WMI is not installed"},
        {RPC_E_DISCONNECTED, "WMI disconnected"},
    };
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%08lX", static_cast<unsigned long>(hr));
    std::string out = hex;
    for (const auto& known : KNOWN) {
        if (known.code == hr) return out + " (" + known.meaning + ")";
    }
    return out;
}

// What a person can do about a failure of WMI, by its code, in lines short enough for a card.
// `reaching`: the failure came while connecting, where any code means the service cannot be
// used at all.
std::string for_person(HRESULT hr, bool reaching) {
    switch (hr) {
        case REGDB_E_CLASSNOTREG:
            return "The Windows Management Instrumentation service is not installed or is "
                   "damaged.\n"
                   "Windows Update or the System File Checker (sfc /scannow) can repair it.";
        case static_cast<HRESULT>(WBEM_E_SHUTTING_DOWN):
        case static_cast<HRESULT>(WBEM_E_TRANSPORT_FAILURE):
        case RPC_E_DISCONNECTED:
        case static_cast<HRESULT>(0x800706BA):  // the RPC server is unavailable
            return "The Windows Management Instrumentation service stopped or is starting again.\n"
                   "Open this view again in a moment.";
        case E_OUTOFMEMORY:
            return "Windows ran out of memory.\nClose some programs, then open this view again.";
    }
    if (reaching)
        return "The Windows Management Instrumentation service is not available.\n"
               "Check in Services (services.msc) that \"Windows Management Instrumentation\" is "
               "running,\nthen open this view again.";
    switch (hr) {
        case E_ACCESSDENIED:
        case static_cast<HRESULT>(WBEM_E_ACCESS_DENIED):
            return "Windows denied access to this information.\n"
                   "Starting the program as an administrator may help.";
        case static_cast<HRESULT>(WBEM_E_INVALID_NAMESPACE):
        case static_cast<HRESULT>(WBEM_E_INVALID_CLASS):
        case static_cast<HRESULT>(WBEM_E_NOT_FOUND):
            return "This version of Windows does not give this information.";
    }
    return "Windows could not give this information.\n"
           "Open this view again; if it keeps failing, restarting the computer may help.";
}

// `step` says, for support, what was being done: "reaching WMI", "querying Win32_Battery in
// root\\cimv2".
[[noreturn]] void fail(const std::string& step, HRESULT hr, bool reaching = false) {
    throw WmiError(with_support_code(for_person(hr, reaching), hresult_text(hr) + ", " + step),
                   static_cast<std::uint32_t>(hr));
}

// Every connection joins the thread's COM apartment. The window's thread is already a
// single-threaded apartment (app/win32/main.cpp) and answers RPC_E_CHANGED_MODE: WMI works
// there too, but that reference is not ours to release. The report's thread joins here.
class Apartment {
  public:
    Apartment() {
        HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (hr == RPC_E_CHANGED_MODE) return;
        if (FAILED(hr)) fail("starting COM for WMI", hr, true);
        joined_ = true;
    }
    ~Apartment() {
        if (joined_) CoUninitialize();
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

  private:
    bool joined_ = false;
};

// Process-wide security, once. RPC_E_TOO_LATE means someone in the process set it already;
// every proxy gets its own blanket anyway.
void init_security() {
    static bool done = false;
    if (done) return;
    HRESULT hr = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
    if (FAILED(hr) && hr != RPC_E_TOO_LATE) fail("setting COM security for WMI", hr, true);
    done = true;
}

// E_NOINTERFACE: the object lives in this process and is not a proxy, nothing to set.
void set_blanket(IUnknown* proxy, const std::string& what) {
    HRESULT hr =
        CoSetProxyBlanket(proxy, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                          RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    if (FAILED(hr) && hr != E_NOINTERFACE) fail("setting the security of " + what, hr);
}

// What a class of this namespace has: its non-system property names as declared, and the
// same in lower case for lookups.
struct ClassSchema {
    std::vector<std::string> names;
    std::set<std::string> lower_names;
    bool has(std::string_view name) const { return lower_names.count(name_key(name)) != 0; }
};
using Schema = std::optional<ClassSchema>;  // nothing: the class does not exist

class WindowsConnection final : public Connection {
  public:
    explicit WindowsConnection(std::string_view name_space) : name_space_(name_space) {
        init_security();
        Com<IWbemLocator> locator;
        HRESULT hr = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWbemLocator, locator.put_void());
        if (FAILED(hr)) fail("reaching WMI", hr, true);
        Bstr path(to_wide(name_space));
        hr = locator->ConnectServer(path.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                    services_.put());
        if (FAILED(hr)) fail("opening the WMI namespace " + name_space_, hr);
        set_blanket(services_.get(), "WMI namespace " + name_space_);
    }

    // The query first, as asked: on Windows and under Wine most queries name only what the
    // class has, and then WMI need not describe the class (which Wine answers by computing
    // all its instances). Only a query WMI rejects before its first result (a property or
    // class it does not know) is asked again from the class's definition.
    Instances instances(std::string_view class_name, const std::vector<std::string>& properties,
                        const std::optional<Filter>& filter) override {
        if (!is_wmi_identifier(class_name))
            throw WmiError("Not a valid WMI class name: \"" + std::string(class_name) + "\"");
        std::vector<std::string> names = properties;
        if (filter) names.push_back(filter->property);
        for (const auto& name : names) {
            if (!is_wmi_identifier(name))
                throw WmiError("Not a valid WMI property name: \"" + name + "\"");
        }
        if (!properties.empty()) {
            if (auto found =
                    run(class_name, build_wql(class_name, properties, filter), properties, true))
                return std::move(*found);
        }
        return instances_by_definition(class_name, properties, filter);
    }

  private:
    // The query again with only what the class's definition has.
    Instances instances_by_definition(std::string_view class_name,
                                      const std::vector<std::string>& properties,
                                      const std::optional<Filter>& filter) {
        const Schema& schema = schema_of(class_name);
        // WMI's ExecQuery gives nothing for an unknown class on some systems and fails on
        // others; the list is empty either way.
        if (!schema) return {};
        if (filter && !schema->has(filter->property)) return {};  // it reads as null: no match

        std::vector<std::string> wanted = properties.empty() ? schema->names : properties;
        std::vector<std::string> selected;  // only what the class has: WMI rejects the rest
        for (const auto& name : wanted) {
            if (schema->has(name)) selected.push_back(name);
        }
        // Still one column when the caller reads only what the class lacks: the instances
        // count, their properties read as null.
        if (selected.empty() && !schema->names.empty()) selected.push_back(schema->names.front());
        return *run(class_name, build_wql(class_name, selected, filter), wanted, false);
    }

    const Schema& schema_of(std::string_view class_name) {
        std::string key = name_key(class_name);
        auto found = schemas_.find(key);
        if (found != schemas_.end()) return found->second;
        return schemas_.emplace(key, read_schema(class_name)).first->second;
    }

    Schema read_schema(std::string_view class_name) {
        if (!is_wmi_identifier(class_name))
            throw WmiError("Not a valid WMI class name: \"" + std::string(class_name) + "\"");
        Com<IWbemClassObject> definition;
        Bstr name(to_wide(class_name));
        HRESULT hr = services_->GetObject(name.get(), WBEM_FLAG_RETURN_WBEM_COMPLETE, nullptr,
                                          definition.put(), nullptr);
        if (hr == static_cast<HRESULT>(WBEM_E_NOT_FOUND) ||
            hr == static_cast<HRESULT>(WBEM_E_INVALID_CLASS))
            return std::nullopt;
        if (FAILED(hr))
            fail("reading the WMI class " + std::string(class_name) + " in " + name_space_, hr);
        SAFEARRAY* names = nullptr;
        hr = definition->GetNames(nullptr, WBEM_FLAG_NONSYSTEM_ONLY, nullptr, &names);
        if (FAILED(hr)) fail("listing the properties of " + std::string(class_name), hr);
        Variant list;
        V_VT(list.get()) = VT_ARRAY | VT_BSTR;
        V_ARRAY(list.get()) = names;  // freed with the variant
        ClassSchema schema;
        Value listed = from_variant(*list, CIM_STRING);
        if (auto* texts = std::get_if<Texts>(&listed))
            for (std::string_view n : *texts) schema.names.emplace_back(n);
        for (const auto& n : schema.names) schema.lower_names.insert(name_key(n));
        return schema;
    }

    // What WMI says of a query that names a property or class it does not know (Wine: a
    // generic failure for a filter on a missing property).
    static bool rejects_names(HRESULT hr) {
        return hr == static_cast<HRESULT>(WBEM_E_INVALID_QUERY) ||
               hr == static_cast<HRESULT>(WBEM_E_INVALID_CLASS) ||
               hr == static_cast<HRESULT>(WBEM_E_INVALID_PROPERTY) ||
               hr == static_cast<HRESULT>(WBEM_E_NOT_FOUND) ||
               hr == static_cast<HRESULT>(WBEM_E_FAILED);
    }

    // Every result of the query. With `may_reject`, nothing when WMI rejects the query's
    // names before its first result.
    std::optional<Instances> run(std::string_view class_name, const std::string& query,
                                 const std::vector<std::string>& wanted, bool may_reject) {
        // For the support code: the class and the namespace say which query it was.
        const std::string what = std::string(class_name) + " in " + name_space_;
        Com<IEnumWbemClassObject> results;
        Bstr language(L"WQL"), text(to_wide(query));
        HRESULT hr = services_->ExecQuery(language.get(), text.get(),
                                          WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                          nullptr, results.put());
        if (FAILED(hr)) {
            if (may_reject && rejects_names(hr)) return std::nullopt;
            fail("querying " + what, hr);
        }
        set_blanket(results.get(), what);

        Instances out;
        constexpr ULONG BATCH = 32;
        for (;;) {
            IWbemClassObject* batch[BATCH] = {};
            ULONG returned = 0;
            hr = results->Next(static_cast<LONG>(WBEM_INFINITE), BATCH, batch, &returned);
            // Take ownership first, so an error below leaks nothing.
            std::vector<Com<IWbemClassObject>> objects(returned);
            for (ULONG i = 0; i < returned; ++i) *objects[i].put() = batch[i];
            if (FAILED(hr)) {
                if (may_reject && out.empty() && returned == 0 && rejects_names(hr))
                    return std::nullopt;
                fail("reading the results of " + what, hr);
            }
            for (auto& object : objects) out.push_back(convert(object.get(), wanted, what));
            if (hr == WBEM_S_FALSE || returned == 0) break;
        }
        return out;
    }

    // The value, and the VARIANT type it came in; a property the object lacks is absent.
    static std::pair<Value, Origin> property(IWbemClassObject* object, const std::string& name,
                                             const std::string& what) {
        Variant value;
        CIMTYPE type = CIM_EMPTY;
        Bstr wide(to_wide(name));
        HRESULT hr = object->Get(wide.get(), 0, value.get(), &type, nullptr);
        if (hr == static_cast<HRESULT>(WBEM_E_NOT_FOUND)) return {Value{}, Origin{true, {}, {}}};
        if (FAILED(hr)) fail("reading " + name + " from " + what, hr);
        return {from_variant(*value, type), Origin{false, variant_type_name(V_VT(&*value)), {}}};
    }

    static Instance convert(IWbemClassObject* object, const std::vector<std::string>& wanted,
                            const std::string& what) {
        Instance instance;
        for (const auto& name : wanted) {
            auto [value, origin] = property(object, name, what);
            instance.set(name, std::move(value), std::move(origin));
        }
        return instance;
    }

    Apartment apartment_;  // first in, last out: the COM objects below need it
    std::string name_space_;
    Com<IWbemServices> services_;
    std::map<std::string, Schema> schemas_;
};

}  // namespace

std::unique_ptr<Connection> connect(std::string_view name_space) {
    return with_mended_adapter_memory(std::make_unique<WindowsConnection>(name_space));
}

}  // namespace sysinfo
