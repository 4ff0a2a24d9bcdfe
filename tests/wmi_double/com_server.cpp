// The double's COM objects: the locator the program creates, one IWbemServices per recorded
// namespace, the enumerator of a query and the class objects (a class definition, or one
// instance with the columns its query selected). Every answer comes from the recording.
#include "com_server.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "query.h"

namespace wmi_double {

namespace {

using RecordingPtr = std::shared_ptr<const Recording>;

// IUnknown for one interface; the object lives as long as it has references.
template <class Interface, const IID* INTERFACE_ID>
class Object : public Interface {
  public:
    // Release deletes through a pointer to this template, so the destructor must be virtual for
    // the derived class's recording pointer and lists to be freed.
    virtual ~Object() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        // An object answers to exactly two interfaces, IUnknown and its own, and both give the
        // same pointer. Comparing that pointer is therefore enough for COM identity.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, *INTERFACE_ID)) {
            *out = static_cast<Interface*>(this);
            // The pointer handed out carries its own reference. Code that creates an object and
            // passes it on through QueryInterface must still drop the reference it was born with.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;  // no IClientSecurity: CoSetProxyBlanket says so, as in-process
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    // The count is kept in a local because the object may be gone by the return. Reading
    // references_ again after the delete would touch freed memory.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

  private:
    // Starts at one, the creator's reference. Where a new object is stored straight into an out
    // parameter, that reference passes to the caller without an AddRef.
    std::atomic<ULONG> references_{1};
};

// The common answer of the interface methods that have no recorded data behind them. They have to
// be defined because the interfaces are pure virtual.
constexpr HRESULT NOT_SUPPORTED = wbem(WBEM_E_NOT_SUPPORTED);

// With TOVARO_WMI_DOUBLE_LOG naming a file, one line per ConnectServer, GetObject and
// ExecQuery, so a check can tell which calls the program made.
void log_call(const std::string& line) {
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(L"TOVARO_WMI_DOUBLE_LOG", path, MAX_PATH * 2);
    // Zero means unset or empty. When the buffer is too small, the function returns the size
    // needed, terminator included: with 520 characters of room, a path of 519 fits and returns
    // 519, while one of 520 returns 521 and is left out.
    if (length == 0 || length >= MAX_PATH * 2) return;
    // Append access without general write access puts each write at the end of the file, and
    // OPEN_ALWAYS creates it on the first call. Sharing for write lets another thread or process
    // have the log open at the same time.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A log that cannot be opened is passed over silently, so logging does not change what the COM
    // call answers.
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    // Text and line end go out in one write, so a line from another thread cannot land between
    // them.
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

// Serves both a class definition and a query result. The class decides which columns exist, the
// instance supplies the values, and the selection decides which of those values are shown.
class ClassObject final : public Object<IWbemClassObject, &IID_IWbemClassObject> {
  public:
    // `instance` null: the class definition. `selected` empty: every column.
    ClassObject(RecordingPtr recording, const Class* cls, const Instance* instance,
                std::vector<std::string> selected)
        : recording_(std::move(recording)),
          class_(cls),
          instance_(instance),
          selected_(std::move(selected)) {}

    // Resolves a name in three steps: the system name __CLASS, then the class's columns, then the
    // recorded value. The type, value and flavor pointers may each be null, and whatever is null
    // is not filled in.
    HRESULT STDMETHODCALLTYPE Get(LPCWSTR wide_name, LONG, VARIANT* value, CIMTYPE* type,
                                  LONG* flavor) override {
        if (!wide_name) return wbem(WBEM_E_INVALID_PARAMETER);
        const std::string name = narrow(wide_name);
        if (flavor) *flavor = WBEM_FLAVOR_ORIGIN_LOCAL;
        // Answered before the column lookup, so it works on definitions and instances alike,
        // whether or not the query selected it.
        if (same_name(name, "__CLASS")) {
            if (type) *type = CIM_STRING;
            if (value) {
                VariantInit(value);
                V_VT(value) = VT_BSTR;
                // The VARIANT owns this string from here on; the caller frees it with
                // VariantClear.
                V_BSTR(value) = SysAllocString(widen(class_->name).c_str());
            }
            return S_OK;
        }
        const Column* column = class_->column(name);
        // Not found means that the class itself lacks the column. A column that exists but was
        // left out of the query succeeds with a null value instead, so callers can tell the two
        // apart.
        if (!column) return wbem(WBEM_E_NOT_FOUND);
        // Null in three cases: this is a class definition, the query did not select the column, or
        // the instance has no entry for it.
        const Property* recorded = instance_ && is_selected(name) ? instance_->find(name) : nullptr;
        if (type) {
            // The type recorded with the instance wins over the column's. CIM_EMPTY is reported as
            // a string, so a caller gets a concrete type even where the value is null.
            CIMTYPE cim = recorded ? recorded->cim : column->cim;
            *type = cim == CIM_EMPTY ? CIMTYPE{CIM_STRING} : cim;
        }
        // A caller may ask for the type alone. It succeeds here without the value being converted.
        if (!value) return S_OK;
        if (!recorded) {
            VariantInit(value);
            V_VT(value) = VT_NULL;  // a column the query did not select, or not recorded
            return S_OK;
        }
        // The conversion's HRESULT becomes the answer of Get, and through it that of Next.
        return to_variant(*recorded, value);
    }

    // Lists the columns of the class, not of the selection: an instance from a query for one
    // column still names them all, and Get gives null for the others. Of the flags, only the one
    // for system names has an effect.
    HRESULT STDMETHODCALLTYPE GetNames(LPCWSTR qualifier, LONG flags, VARIANT*,
                                       SAFEARRAY** names) override {
        if (!names) return wbem(WBEM_E_INVALID_PARAMETER);
        if (qualifier) return NOT_SUPPORTED;
        const bool system_only = (flags & WBEM_FLAG_SYSTEM_ONLY) != 0;
        // __CLASS is not offered as a name here, so a request for system names alone gives an
        // array of length zero, not a null pointer.
        const ULONG count = system_only ? 0 : static_cast<ULONG>(class_->columns.size());
        SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, count);
        if (!array) return E_OUTOFMEMORY;
        for (LONG i = 0; i < static_cast<LONG>(count); ++i) {
            BSTR item =
                SysAllocString(widen(class_->columns[static_cast<std::size_t>(i)].name).c_str());
            SafeArrayPutElement(array, &i, item);
            // SafeArrayPutElement stores its own copy of the string, so the local one has to be
            // freed in each round.
            SysFreeString(item);
        }
        *names = array;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE BeginEnumeration(LONG) override {
        // Rewinds to the first column, so the same object can be enumerated again.
        next_column_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Next(LONG, BSTR* name, VARIANT* value, CIMTYPE* type,
                                   LONG* flavor) override {
        if (next_column_ >= class_->columns.size()) return WBEM_S_NO_MORE_DATA;
        // The cursor moves before Get runs, so a column whose value fails is not offered a second
        // time. Columns that were not selected also come up here, with a null value.
        const std::wstring wide = widen(class_->columns[next_column_++].name);
        if (name) *name = SysAllocString(wide.c_str());
        return Get(wide.c_str(), 0, value, type, flavor);
    }
    HRESULT STDMETHODCALLTYPE EndEnumeration() override { return S_OK; }

    // The copy points at the same recorded data and keeps the selection, but its column
    // enumeration starts at the beginning, whatever the position of this one.
    HRESULT STDMETHODCALLTYPE Clone(IWbemClassObject** copy) override {
        if (!copy) return wbem(WBEM_E_INVALID_PARAMETER);
        *copy = new ClassObject(recording_, class_, instance_, selected_);
        return S_OK;
    }

    // Nothing the program reads.
    HRESULT STDMETHODCALLTYPE GetQualifierSet(IWbemQualifierSet**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE Put(LPCWSTR, LONG, VARIANT*, CIMTYPE) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE Delete(LPCWSTR) override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetPropertyQualifierSet(LPCWSTR, IWbemQualifierSet**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE GetObjectText(LONG, BSTR*) override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE SpawnDerivedClass(LONG, IWbemClassObject**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE SpawnInstance(LONG, IWbemClassObject**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE CompareTo(LONG, IWbemClassObject*) override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetPropertyOrigin(LPCWSTR, BSTR*) override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE InheritsFrom(LPCWSTR) override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetMethod(LPCWSTR, LONG, IWbemClassObject**,
                                        IWbemClassObject**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE PutMethod(LPCWSTR, LONG, IWbemClassObject*,
                                        IWbemClassObject*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DeleteMethod(LPCWSTR) override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE BeginMethodEnumeration(LONG) override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE NextMethod(LONG, BSTR*, IWbemClassObject**,
                                         IWbemClassObject**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE EndMethodEnumeration() override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE GetMethodQualifierSet(LPCWSTR, IWbemQualifierSet**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE GetMethodOrigin(LPCWSTR, BSTR*) override { return NOT_SUPPORTED; }

  private:
    // Names are compared with same_name, the rule used for __CLASS and the filter property, so the
    // spelling in a query need not equal the recorded one byte for byte.
    bool is_selected(std::string_view name) const {
        if (selected_.empty()) return true;
        for (const auto& s : selected_)
            if (same_name(s, name)) return true;
        return false;
    }

    RecordingPtr recording_;  // keeps the class and the instance alive
    // Both pointers lead into the recording and are not owned. They stay valid for as long as
    // recording_ holds it.
    const Class* class_;
    const Instance* instance_;
    std::vector<std::string> selected_;
    // Index into the columns of the class of the next one to give; used by the enumeration only,
    // not by Get.
    std::size_t next_column_ = 0;
};

// The results of one query. A recorded fault with "after": N delivers N instances, then fails.
class Enumerator final : public Object<IEnumWbemClassObject, &IID_IEnumWbemClassObject> {
  public:
    Enumerator(RecordingPtr recording, const Class* cls, std::vector<const Instance*> matches,
               std::vector<std::string> selected)
        : recording_(std::move(recording)),
          class_(cls),
          matches_(std::move(matches)),
          selected_(std::move(selected)) {}

    // Hands out up to `count` objects at once and does not wait, so the timeout is ignored. With
    // three matches and a count of five it returns three objects and WBEM_S_FALSE; the next call
    // returns none and WBEM_S_FALSE.
    HRESULT STDMETHODCALLTYPE Next(LONG, ULONG count, IWbemClassObject** objects,
                                   ULONG* returned) override {
        if (!objects || !returned) return wbem(WBEM_E_INVALID_PARAMETER);
        *returned = 0;
        while (*returned < count) {
            // Tested before the end of the list, so a fault recorded after 2 also shows when there
            // are exactly two matches. With five matches and a count of ten, two objects arrive
            // together with the error code, and a further call fails at once with none.
            if (failing_here()) return class_->error->code;  // what came before is the caller's
            if (position_ >= matches_.size()) break;
            objects[(*returned)++] =
                new ClassObject(recording_, class_, matches_[position_++], selected_);
        }
        return *returned == count ? WBEM_S_NO_ERROR : WBEM_S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Skip(LONG, ULONG count) override {
        // Steps one by one rather than adding the count, so that skipping meets the recorded fault
        // at the same position as fetching would.
        for (ULONG i = 0; i < count; ++i) {
            if (failing_here()) return class_->error->code;
            if (position_ >= matches_.size()) return WBEM_S_FALSE;
            ++position_;
        }
        return WBEM_S_NO_ERROR;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumWbemClassObject** copy) override {
        if (!copy) return wbem(WBEM_E_INVALID_PARAMETER);
        // Clones share the recording but move independently. The position is copied so that the
        // clone continues where this enumerator stands.
        auto* clone = new Enumerator(recording_, class_, matches_, selected_);
        clone->position_ = position_;
        *copy = clone;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NextAsync(ULONG, IWbemObjectSink*) override { return NOT_SUPPORTED; }

  private:
    bool failing_here() const {
        // A fault without "after" does not count here, since ExecQuery has already refused such a
        // query. The number refers to the matches of this query, not to all recorded instances.
        return class_->error && class_->error->after && position_ >= *class_->error->after;
    }

    RecordingPtr recording_;
    const Class* class_;
    std::vector<const Instance*> matches_;
    std::vector<std::string> selected_;
    // Index of the next match and also the number already passed, which is why it can be compared
    // directly with "after". Skipped matches count as well.
    std::size_t position_ = 0;
};

bool matches(const Class& cls, const Instance& instance, const Query::Where& where) {
    // The recorded instances are those the recorded filter selected.
    if (cls.filter && same_name(cls.filter->property, where.property))
        return wql_equal(cls.filter->value, where.value);
    const Property* p = instance.find(where.property);
    // An absent or null property matches no value, not even in a comparison with false or an empty
    // text.
    return p && !p->absent && !p->value.is_null() && wql_equal(p->value, where.value);
}

// One connected namespace. It answers the two calls that have recorded data, a query and a class
// definition, and refuses the rest.
class Services final : public Object<IWbemServices, &IID_IWbemServices> {
  public:
    Services(RecordingPtr recording, const Namespace* name_space)
        : recording_(std::move(recording)), namespace_(name_space) {}

    HRESULT STDMETHODCALLTYPE ExecQuery(const BSTR language, const BSTR text, LONG, IWbemContext*,
                                        IEnumWbemClassObject** out) override {
        if (!out || !language || !text) return wbem(WBEM_E_INVALID_PARAMETER);
        *out = nullptr;
        // Checked before logging, so a call in another language leaves no line in the log, while a
        // WQL text that fails to parse does.
        if (!same_name(narrow(language), "WQL")) return wbem(WBEM_E_INVALID_QUERY_TYPE);
        log_call("ExecQuery " + narrow(text));
        const auto query = parse_query(narrow(text));
        if (!query) return wbem(WBEM_E_INVALID_QUERY);
        const Class* cls = namespace_->find(query->class_name);
        if (!cls) return wbem(WBEM_E_INVALID_CLASS);
        // An unknown column makes the whole query invalid rather than giving null. This keeps the
        // error apart from a known column that merely has no value.
        for (const auto& column : query->columns)
            if (!cls->column(column)) return wbem(WBEM_E_INVALID_QUERY);
        if (query->where && !cls->column(query->where->property)) return wbem(WBEM_E_INVALID_QUERY);
        // A fault without "after" fails the query itself; one with it is left to the enumerator.
        // Standing after the name checks, it does not hide a wrong column behind the recorded
        // fault.
        if (cls->error && !cls->error->after) return cls->error->code;
        std::vector<const Instance*> found;
        // The pointers stay valid because the recording is const and the enumerator gets a share
        // in it. Matches keep the recorded order.
        for (const auto& instance : cls->instances)
            if (!query->where || matches(*cls, instance, *query->where)) found.push_back(&instance);
        *out = new Enumerator(recording_, cls, std::move(found), query->columns);
        return S_OK;
    }

    // The class definition. A class the recording knows but cannot enumerate still has one,
    // as on Windows, unless it was recorded as unknown.
    HRESULT STDMETHODCALLTYPE GetObject(const BSTR path, LONG, IWbemContext*,
                                        IWbemClassObject** out, IWbemCallResult** result) override {
        // The call completes at once, so there is no call result to hand out; the pointer is
        // cleared in case the caller releases it.
        if (result) *result = nullptr;
        if (!out) return wbem(WBEM_E_INVALID_PARAMETER);
        *out = nullptr;
        const std::string name = narrow(path);
        log_call("GetObject " + name);
        // Only a bare class name is served. A dot or equals sign belongs to an instance path, a
        // colon or backslash to a path with a namespace, and both are refused as not supported.
        if (name.empty() || name.find_first_of(".=:\\") != std::string::npos) return NOT_SUPPORTED;
        const Class* cls = namespace_->find(name);
        // The same unknown class gives WBEM_E_INVALID_CLASS from ExecQuery but WBEM_E_NOT_FOUND
        // here.
        if (!cls) return wbem(WBEM_E_NOT_FOUND);
        if (cls->error && !cls->error->after &&
            (cls->error->code == wbem(WBEM_E_INVALID_CLASS) ||
             cls->error->code == wbem(WBEM_E_NOT_FOUND)))
            return wbem(WBEM_E_NOT_FOUND);
        *out = new ClassObject(recording_, cls, nullptr, {});
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OpenNamespace(const BSTR, LONG, IWbemContext*, IWbemServices**,
                                            IWbemCallResult**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE CancelAsyncCall(IWbemObjectSink*) override { return NOT_SUPPORTED; }
    HRESULT STDMETHODCALLTYPE QueryObjectSink(LONG, IWbemObjectSink**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE GetObjectAsync(const BSTR, LONG, IWbemContext*,
                                             IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE PutClass(IWbemClassObject*, LONG, IWbemContext*,
                                       IWbemCallResult**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE PutClassAsync(IWbemClassObject*, LONG, IWbemContext*,
                                            IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DeleteClass(const BSTR, LONG, IWbemContext*,
                                          IWbemCallResult**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DeleteClassAsync(const BSTR, LONG, IWbemContext*,
                                               IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE CreateClassEnum(const BSTR, LONG, IWbemContext*,
                                              IEnumWbemClassObject**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE CreateClassEnumAsync(const BSTR, LONG, IWbemContext*,
                                                   IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE PutInstance(IWbemClassObject*, LONG, IWbemContext*,
                                          IWbemCallResult**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE PutInstanceAsync(IWbemClassObject*, LONG, IWbemContext*,
                                               IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DeleteInstance(const BSTR, LONG, IWbemContext*,
                                             IWbemCallResult**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DeleteInstanceAsync(const BSTR, LONG, IWbemContext*,
                                                  IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE CreateInstanceEnum(const BSTR, LONG, IWbemContext*,
                                                 IEnumWbemClassObject**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE CreateInstanceEnumAsync(const BSTR, LONG, IWbemContext*,
                                                      IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE ExecQueryAsync(const BSTR, const BSTR, LONG, IWbemContext*,
                                             IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE ExecNotificationQuery(const BSTR, const BSTR, LONG, IWbemContext*,
                                                    IEnumWbemClassObject**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE ExecNotificationQueryAsync(const BSTR, const BSTR, LONG,
                                                         IWbemContext*, IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE ExecMethod(const BSTR, const BSTR, LONG, IWbemContext*,
                                         IWbemClassObject*, IWbemClassObject**,
                                         IWbemCallResult**) override {
        return NOT_SUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE ExecMethodAsync(const BSTR, const BSTR, LONG, IWbemContext*,
                                              IWbemClassObject*, IWbemObjectSink*) override {
        return NOT_SUPPORTED;
    }

  private:
    RecordingPtr recording_;
    // Points into the recording, which the member above keeps alive even after the locator has
    // been released.
    const Namespace* namespace_;
};

class Locator final : public Object<IWbemLocator, &IID_IWbemLocator> {
  public:
    explicit Locator(RecordingPtr recording) : recording_(std::move(recording)) {}

    // Only the namespace path matters; user, password, locale, flags, authority and context are
    // ignored.
    HRESULT STDMETHODCALLTYPE ConnectServer(const BSTR resource, const BSTR, const BSTR, const BSTR,
                                            LONG, const BSTR, IWbemContext*,
                                            IWbemServices** out) override {
        if (!out) return wbem(WBEM_E_INVALID_PARAMETER);
        *out = nullptr;
        log_call("ConnectServer " + narrow(resource));
        const Namespace* found = recording_->find(narrow(resource));
        if (!found) return wbem(WBEM_E_INVALID_NAMESPACE);
        // A namespace recorded with an error is refused on connecting, so its classes cannot be
        // reached.
        if (found->error) return found->error->code;
        *out = new Services(recording_, found);
        return S_OK;
    }

  private:
    RecordingPtr recording_;
};

// The recording named by TOVARO_WMI_DOUBLE_FILE, read once per process.
struct Loaded {
    // Null when loading failed; the reason is then in the error text.
    RecordingPtr recording;
    std::string error;
};

const Loaded& loaded() {
    // A local static is initialised once even when several threads arrive together. A failure is
    // kept as well, so setting the variable later in the same process has no effect.
    static const Loaded once = [] {
        Loaded out;
        wchar_t path[MAX_PATH * 2];
        const DWORD length = GetEnvironmentVariableW(L"TOVARO_WMI_DOUBLE_FILE", path, MAX_PATH * 2);
        if (length == 0 || length >= MAX_PATH * 2) {
            out.error = "TOVARO_WMI_DOUBLE_FILE names no recording";
            return out;
        }
        // Caught here so that the failure becomes a stored result. An exception leaving the
        // initialiser would pass through a COM method and make the next call load again.
        try {
            out.recording = std::make_shared<const Recording>(load_recording(path));
        } catch (const std::exception& e) {
            out.error = e.what();
        }
        return out;
    }();
    return once;
}

class Factory final : public Object<IClassFactory, &IID_IClassFactory> {
  public:
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Aggregation would need an object that forwards its IUnknown to the outer one, which
        // these objects do not do.
        if (outer) return CLASS_E_NOAGGREGATION;
        const Loaded& recording = loaded();
        if (!recording.recording) {
            // Said once per process, on standard error: the check that runs the program shows it.
            static std::atomic<bool> said{false};
            // exchange returns the previous value, so of several threads failing together only the
            // first prints.
            if (!said.exchange(true))
                std::fprintf(stderr, "wmi_double: %s\n", recording.error.c_str());
            return wbem(WBEM_E_FAILED);
        }
        auto* locator = new Locator(recording.recording);
        // The count goes from one to two on success and back to one with the Release, leaving the
        // caller's reference. For an interface the locator lacks, the Release drops it to zero and
        // frees it, and `out` stays null.
        const HRESULT hr = locator->QueryInterface(iid, out);
        locator->Release();
        return hr;
    }
    // Keeps no lock count, so a lock neither holds nor releases anything here.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

// The way in: a client gets the factory here, the factory makes a locator, the locator connects to
// a namespace, and that runs the queries. The recording is not loaded until CreateInstance, so a
// missing one does not show here.
HRESULT get_class_object(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The WMI locator is the only class served; the other objects are reached through its methods.
    if (!IsEqualCLSID(clsid, CLSID_WbemLocator)) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new Factory();
    const HRESULT hr = factory->QueryInterface(iid, out);
    // Drops the creation reference, as CreateInstance does for the locator, so a refused interface
    // leaves no factory behind.
    factory->Release();
    return hr;
}

}  // namespace wmi_double
