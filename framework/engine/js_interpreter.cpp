#include "framework/engine/js_interpreter.h"

#include <duktape.h>
#include <pthread.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <deque>
#include <type_traits>
#include <utility>

#include "framework/foundation/numeric.h"
#include "framework/types/object_type.h"

// Duktape is C and unwinds its errors with longjmp. Two rules keep C++ sound
// around it:
//  - every native function is a thin trampoline with only trivial locals; the
//    C++ work happens in a helper that returns before anything is thrown, so
//    no destructor is ever skipped. A C++ exception never crosses Duktape.
//  - every entry from the host goes through a protected call (pcall,
//    safe_call), so an error raised by a script never reaches the fatal
//    handler.

namespace Vessa::Extensions::Js {

namespace {

// The host objects whose wrappers are kept, one per slot of a ring, and an
// index from object to slot: open addressing over twice the ring's size, so
// a look-up reads a line or two and nothing is allocated per wrapper (a new
// host object each call, such as an event context, is the common case).
class WrapperRing {
public:
  static constexpr std::size_t Slots = 256;

  WrapperRing() {
    objects_.fill(nullptr);
    index_.fill(kEmpty);
  }

  std::size_t Count() const { return count_; }

  // The slot holding obj's wrapper, or -1.
  int Find(const RootObject* obj) const {
    for (std::size_t i = Home(obj);; i = (i + 1) & kMask) {
      const int slot = index_[i];
      if (slot == kEmpty) return -1;
      if (objects_[static_cast<std::size_t>(slot)] == obj) return slot;
    }
  }

  // The slot the next wrapper takes; its object is forgotten.
  int TakeNext() {
    const int slot = next_;
    next_ = static_cast<int>((static_cast<std::size_t>(next_) + 1) % Slots);
    Forget(slot);
    return slot;
  }

  void Forget(int slot) {
    const RootObject* obj = objects_[static_cast<std::size_t>(slot)];
    if (!obj) return;
    std::size_t hole = Home(obj);
    while (index_[hole] != slot) hole = (hole + 1) & kMask;
    // Backward shift: entries after the hole that may not skip it move in.
    for (std::size_t i = (hole + 1) & kMask; index_[i] != kEmpty; i = (i + 1) & kMask) {
      const std::size_t home = Home(objects_[static_cast<std::size_t>(index_[i])]);
      if (((i - home) & kMask) >= ((i - hole) & kMask)) {
        index_[hole] = index_[i];
        hole = i;
      }
    }
    index_[hole] = kEmpty;
    objects_[static_cast<std::size_t>(slot)] = nullptr;
    --count_;
  }

  // `slot` is empty (TakeNext or Forget). Should obj have a slot already (a
  // finalizer run meanwhile wrapped it again), a look-up finds either.
  void Put(int slot, const RootObject* obj) {
    std::size_t i = Home(obj);
    while (index_[i] != kEmpty) i = (i + 1) & kMask;
    index_[i] = static_cast<std::int16_t>(slot);
    objects_[static_cast<std::size_t>(slot)] = obj;
    ++count_;
  }

private:
  static constexpr std::size_t kIndexSize = 2 * Slots;
  static constexpr std::size_t kMask = kIndexSize - 1;
  static constexpr std::int16_t kEmpty = -1;
  static_assert((kIndexSize & kMask) == 0 && Slots <= 32767);

  static std::size_t Home(const RootObject* obj) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(obj));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 55) & kMask;
  }

  std::array<const RootObject*, Slots> objects_;
  std::array<std::int16_t, kIndexSize> index_;
  int next_ = 0;
  std::size_t count_ = 0;
};

}  // namespace

struct JsInterpreter::Impl {
  duk_context* Ctx = nullptr;
  int Depth = 0;
  bool Active = false;
  bool TimedOut = false;
  std::chrono::steady_clock::time_point Deadline;
  std::uint32_t NextValueId = 0;
  std::chrono::milliseconds Budget{0};
  std::weak_ptr<Impl> Self;

  // The heap's bytes as the allocator hooks count them; 0 is no limit.
  std::size_t HeapUsed = 0;
  std::size_t HeapLimit = 0;
  std::uint32_t AllocationTick = 0;
  unsigned long NativeWork = 0;
  // Set while a failure's text is read: the heap then allocates past the
  // budget (the text is needed), while script code is still stopped at once.
  bool Formatting = false;

  // Wrappers of host objects, kept for identity: the most recent ones, in a
  // ring of stash slots. A slot's wrapper holds its host object alive, so an
  // address in the ring names that object until its slot is reused.
  WrapperRing Wrapped;
  // The host values of the objects that stand for them (wrappers, type
  // references and their functions), by the object's heap pointer. The
  // object's finalizer takes its entry out, and Duktape runs it before the
  // object is freed, so a pointer here always names its own live object. A
  // table instead of a hidden property on each object: a wrapper is made for
  // every new host object, and a property costs a write when it is made and
  // a look-up on every member call. A script that takes our finalizer off
  // an object (Duktape.fin, or a new prototype for a wrapper) leaves its
  // entry here until the heap goes: the value stays alive, and the address
  // may name a later object, which then stands for that value. Nothing is
  // reached that the script could not reach before, and nothing freed.
  std::unordered_map<const void*, Boxed> Hosts;
  // Objects the stash keeps reachable, pushed by heap pointer: the stash's
  // tables, the one host finalizer, a prototype per host type.
  void* Stash = nullptr;
  void* Values = nullptr;
  void* Wrappers = nullptr;
  void* Finalizer = nullptr;
  std::map<const Type*, void*> Prototypes;
};

struct ScriptValue::Private {
  std::weak_ptr<JsInterpreter::Impl> Owner;
  std::uint32_t Id = 0;
  // The object itself (null for a primitive): its entry in the values table
  // keeps it reachable, so the pointer holds while the entry does, and a
  // call pushes it without a lookup by id.
  void* Object = nullptr;
};

}  // namespace Vessa::Extensions::Js

namespace Vessa::Extensions::Js {
namespace {

// The lowest address of this thread's stack, read once per thread; 0 when
// the thread cannot tell (then no check is made).
std::uintptr_t StackLowest() {
  thread_local const std::uintptr_t lowest = [] {
    std::uintptr_t low = 0;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return low;
    void* addr = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0) low = reinterpret_cast<std::uintptr_t>(addr);
    pthread_attr_destroy(&attr);
    return low;
  }();
  return lowest;
}

// What a failure needs below the last check: raising and formatting the
// error, unwinding the host frames between. The sanitizers' frames are
// larger.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::uintptr_t kStackReserve = 128u << 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr std::uintptr_t kStackReserve = 128u << 10;
#else
constexpr std::uintptr_t kStackReserve = 64u << 10;
#endif
#else
constexpr std::uintptr_t kStackReserve = 64u << 10;
#endif

// Set while a failure's text is read: that may use half the reserve, so a
// failure raised at the stack check can still be read and reported.
thread_local int tReadingFailure = 0;

// Whether this thread's stack is nearly used up (the stack grows down).
bool StackNearlyFull() {
  const std::uintptr_t low = StackLowest();
  if (low == 0) return false;
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  return here < low + (tReadingFailure > 0 ? kStackReserve / 2 : kStackReserve);
}

}  // namespace
}  // namespace Vessa::Extensions::Js

extern "C" int dudod_duk_native_stack_check(void) { return Vessa::Extensions::Js::StackNearlyFull() ? 1 : 0; }

extern "C" int dudod_duk_exec_timeout_check(void* udata) {
  auto* impl = static_cast<Vessa::Extensions::Js::JsInterpreter::Impl*>(udata);
  if (impl == nullptr || !impl->Active) return 0;
  if (std::chrono::steady_clock::now() < impl->Deadline) return 0;
  impl->TimedOut = true;
  return 1;
}

// Native loops that run no bytecode (sorting, string searches) count their
// work here, roughly in bytes compared; the clock is read once about 64 KiB
// of it has been done.
extern "C" int dudod_duk_native_work(void* udata, unsigned long units) {
  auto* impl = static_cast<Vessa::Extensions::Js::JsInterpreter::Impl*>(udata);
  if (impl == nullptr || !impl->Active) return 0;
  impl->NativeWork += units + 1;
  if (impl->NativeWork < (1ul << 16)) return 0;
  impl->NativeWork = 0;
  return dudod_duk_exec_timeout_check(udata);
}

namespace Vessa::Extensions::Js {

namespace {

using Impl = JsInterpreter::Impl;

// PushBoxed tells these apart by their exact type.
static_assert(std::is_final_v<ScriptValue> && std::is_final_v<JsType> && std::is_final_v<ObjectList>);

// Hidden symbols (Duktape's 0xFF prefix): no script can read or write them.
// Arrays, so that the *_literal calls (Duktape's literal cache) take them.
constexpr char kOwnedFnKey[] = "\xFF" "ofn";   // FunctionBox*: owned by the function object
constexpr char kNameKey[] = "\xFF" "name";     // a static function's name

std::chrono::milliseconds& DefaultBudget() {
  static std::chrono::milliseconds budget{200};
  return budget;
}

std::size_t& DefaultHeapLimit() {
  static std::size_t limit = std::size_t{32} << 20;
  return limit;
}

// ---- heap cap ----------------------------------------------------------------

// Every block carries its size in front, so a reallocation or a free knows
// what it gives back. The header keeps the malloc alignment.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t Size;
};

// Whether the heap refuses `more` bytes: past the cap, or past the budget.
// The budget is checked here too because native work (a join, a sort, a
// string built piece by piece) runs no bytecode, so the timeout hook never
// sees it; such work allocates as it goes. The clock is read for large
// blocks and for every 256th small one.
bool Refuses(JsInterpreter::Impl& impl, std::size_t more) {
  if (impl.HeapLimit > 0 && more > impl.HeapLimit - std::min(impl.HeapLimit, impl.HeapUsed)) return true;
  if (!impl.Active || impl.Formatting) return false;
  if (more < 4096 && (++impl.AllocationTick & 255u) != 0) return false;
  if (std::chrono::steady_clock::now() < impl.Deadline) return false;
  impl.TimedOut = true;
  return true;
}

void* HeapAlloc(void* udata, duk_size_t size) {
  auto* impl = static_cast<JsInterpreter::Impl*>(udata);
  if (size == 0) return nullptr;
  if (Refuses(*impl, size)) return nullptr;
  auto* block = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (!block) return nullptr;
  block->Size = size;
  impl->HeapUsed += size;
  return block + 1;
}

void HeapFree(void* udata, void* ptr) {
  if (!ptr) return;
  auto* impl = static_cast<JsInterpreter::Impl*>(udata);
  auto* block = static_cast<BlockHeader*>(ptr) - 1;
  impl->HeapUsed -= block->Size;
  std::free(block);
}

void* HeapRealloc(void* udata, void* ptr, duk_size_t size) {
  if (!ptr) return HeapAlloc(udata, size);
  if (size == 0) {
    HeapFree(udata, ptr);
    return nullptr;
  }
  auto* impl = static_cast<JsInterpreter::Impl*>(udata);
  auto* block = static_cast<BlockHeader*>(ptr) - 1;
  const std::size_t old = block->Size;
  if (size > old && Refuses(*impl, size - old)) return nullptr;
  auto* grown = static_cast<BlockHeader*>(std::realloc(block, sizeof(BlockHeader) + size));
  if (!grown) return nullptr;
  grown->Size = size;
  impl->HeapUsed = impl->HeapUsed - old + size;
  return grown + 1;
}

// What a host function's object owns, freed by its finalizer. `Owner` is the
// object itself: one made with the function as its prototype inherits the
// pointer and the finalizer, and must not free them.
struct FunctionBox {
  HostFunction Function;
  void* Owner;
  // The global's name, for the errors that name the function.
  std::string Name;
};

// ---- member registry ------------------------------------------------------

struct MemberEntry {
  std::string Name;
  HostMethod Method;
  std::function<Boxed(const Boxed&)> Getter;
  std::function<void(const Boxed&, const Boxed&)> Setter;
  bool IsProperty = false;
  // The entry's position in MemberTable(): a member's native function
  // carries it as its magic number, which it reads back without a property
  // lookup.
  std::int32_t Index = 0;
};

// Magic numbers are 16-bit.
constexpr std::size_t kMaxMembers = 32767;

std::map<const Type*, std::vector<std::unique_ptr<MemberEntry>>>& Members() {
  static std::map<const Type*, std::vector<std::unique_ptr<MemberEntry>>> members;
  return members;
}

std::vector<const MemberEntry*>& MemberTable() {
  static std::vector<const MemberEntry*> table;
  return table;
}

void AddMember(const Type& type, std::unique_ptr<MemberEntry> entry) {
  auto& table = MemberTable();
  if (table.size() >= kMaxMembers) throw InvalidOperationException("too many script members registered");
  entry->Index = static_cast<std::int32_t>(table.size());
  table.push_back(entry.get());
  Members()[&type].push_back(std::move(entry));
}

const MemberEntry* CurrentMember(duk_context* ctx) {
  const duk_int_t index = duk_get_current_magic(ctx);
  const auto& table = MemberTable();
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

Impl* ImplOf(duk_context* ctx) {
  duk_memory_functions funcs;
  duk_get_memory_functions(ctx, &funcs);
  return static_cast<Impl*>(funcs.udata);
}

[[noreturn]] void Fatal(void*, const char* msg) {
  std::fprintf(stderr, "JsInterpreter : fatal script engine error : %s\n", msg ? msg : "");
  std::abort();
}

// ---- conversions ------------------------------------------------------------

void PushBoxed(duk_context* ctx, Impl& impl, const Boxed& value);
Boxed ToBoxed(duk_context* ctx, Impl& impl, duk_idx_t idx);

std::string AddressKey(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

// How far HostOf follows prototypes (Duktape's own bound for property
// look-ups).
constexpr int kMaxPrototypeWalk = 10000;

// The host value an object stands for, or null. An object made with a
// wrapper as its prototype (Object.create(wrapper)) stands for the wrapper's
// value, as an inherited property would. The pointer is valid until the next
// call into the interpreter.
const Boxed* HostOf(duk_context* ctx, duk_idx_t idx) {
  if (!duk_is_object(ctx, idx)) return nullptr;
  const auto& hosts = ImplOf(ctx)->Hosts;
  if (auto it = hosts.find(duk_get_heapptr(ctx, idx)); it != hosts.end()) return &it->second;
  const Boxed* found = nullptr;
  duk_get_prototype(ctx, idx);
  for (int i = 0; !found && i < kMaxPrototypeWalk && duk_is_object(ctx, -1); ++i) {
    if (auto it = hosts.find(duk_get_heapptr(ctx, -1)); it != hosts.end()) found = &it->second;
    duk_get_prototype(ctx, -1);
    duk_remove(ctx, -2);
  }
  duk_pop(ctx);
  return found;
}

std::shared_ptr<ScriptValue> Keep(duk_context* ctx, Impl& impl, const std::shared_ptr<Impl>& owner, duk_idx_t idx,
                                  bool isFunction) {
  idx = duk_normalize_index(ctx, idx);
  const std::uint32_t id = ++impl.NextValueId;
  duk_push_heapptr(ctx, impl.Values);
  duk_dup(ctx, idx);
  duk_put_prop_index(ctx, -2, id);
  duk_pop(ctx);
  auto p = std::make_shared<ScriptValue::Private>();
  p->Owner = owner;
  p->Id = id;
  p->Object = duk_get_heapptr(ctx, idx);
  return std::make_shared<ScriptValue>(std::move(p), isFunction);
}

// Pushes a value the host keeps: an object by its pointer, a primitive from
// the values table.
void PushKept(duk_context* ctx, Impl& impl, const ScriptValue::Private& p) {
  if (p.Object) return (void)duk_push_heapptr(ctx, p.Object);
  duk_push_heapptr(ctx, impl.Values);
  duk_get_prop_index(ctx, -1, p.Id);
  duk_remove(ctx, -2);
}

std::shared_ptr<Impl> OwnerOf(duk_context* ctx);

Boxed ToBoxed(duk_context* ctx, Impl& impl, duk_idx_t idx) {
  switch (duk_get_type(ctx, idx)) {
    case DUK_TYPE_NONE:
    case DUK_TYPE_UNDEFINED:
    case DUK_TYPE_NULL:
      return nullptr;
    case DUK_TYPE_BOOLEAN:
      return duk_get_boolean(ctx, idx) != 0;
    case DUK_TYPE_NUMBER:
      return static_cast<double>(duk_get_number(ctx, idx));
    case DUK_TYPE_STRING: {
      duk_size_t len = 0;
      const char* s = duk_get_lstring(ctx, idx, &len);
      return std::string(s ? s : "", len);
    }
    case DUK_TYPE_OBJECT:
    case DUK_TYPE_LIGHTFUNC:
      if (const Boxed* host = HostOf(ctx, idx)) return *host;
      if (duk_is_function(ctx, idx)) return Boxed(Keep(ctx, impl, OwnerOf(ctx), idx, true));
      [[fallthrough]];
    default: {
      duk_dup(ctx, idx);
      duk_size_t len = 0;
      const char* s = duk_safe_to_lstring(ctx, -1, &len);
      std::string text(s ? s : "", len);
      duk_pop(ctx);
      return text;
    }
  }
}


duk_ret_t FinalizeHost(duk_context* ctx);

void PushPrototype(duk_context* ctx, Impl& impl, const Type* type);

// Gives the object at the top of the stack the host value and the finalizer
// that releases it.
void AttachHost(duk_context* ctx, Impl& impl, const Boxed& value) {
  duk_push_heapptr(ctx, impl.Finalizer);
  duk_set_finalizer(ctx, -2);
  impl.Hosts.insert_or_assign(duk_get_heapptr(ctx, -1), value);
}

void PushWrapper(duk_context* ctx, Impl& impl, const Boxed& value, const RootObject* obj) {
  if (const int cached = impl.Wrapped.Find(obj); cached >= 0) {
    duk_push_heapptr(ctx, impl.Wrappers);
    duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(cached));
    duk_remove(ctx, -2);
    // A script can run a wrapper's finalizer by hand and so empty it: such a
    // wrapper no longer stands for the object.
    const Boxed* host = HostOf(ctx, -1);
    const auto* held = host ? host->TryGetObject() : nullptr;
    if (held && held->get() == obj) return;
    duk_pop(ctx);
    impl.Wrapped.Forget(cached);
  }
  duk_push_object(ctx);  // [obj]
  // The finalizer is the prototype's, inherited: nothing to write on the
  // wrapper itself.
  impl.Hosts.insert_or_assign(duk_get_heapptr(ctx, -1), value);
  PushPrototype(ctx, impl, &obj->GetType());
  duk_set_prototype(ctx, -2);
  // Past the ring's size the oldest wrapper is let go: it stays valid while
  // the script holds it, but its host object then gets a new wrapper.
  const int slot = impl.Wrapped.TakeNext();
  // The slot's previous wrapper is let go here, which may run its finalizer.
  duk_push_heapptr(ctx, impl.Wrappers);
  duk_dup(ctx, -2);
  duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(slot));
  duk_pop(ctx);
  impl.Wrapped.Put(slot, obj);
}

duk_ret_t ConstructTrampoline(duk_context* ctx);
duk_ret_t StaticTrampoline(duk_context* ctx);

void PushTypeReference(duk_context* ctx, const Boxed& value, const JsType& type) {
  const std::string key = AddressKey(&type);
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, "types");  // [stash types]
  if (duk_get_prop_lstring(ctx, -1, key.data(), key.size())) {
    duk_replace(ctx, -3);
    duk_pop(ctx);
    return;
  }
  duk_pop(ctx);
  duk_push_c_function(ctx, ConstructTrampoline, DUK_VARARGS);  // [stash types T]
  AttachHost(ctx, *ImplOf(ctx), value);
  for (const auto& [name, fn] : type.Functions()) {
    duk_push_c_function(ctx, StaticTrampoline, DUK_VARARGS);
    AttachHost(ctx, *ImplOf(ctx), value);
    duk_push_lstring(ctx, name.data(), name.size());
    duk_put_prop_literal(ctx, -2, kNameKey);
    duk_put_prop_lstring(ctx, -2, name.data(), name.size());
  }
  duk_push_lstring(ctx, type.FullName().data(), type.FullName().size());
  duk_put_prop_string(ctx, -2, "FullName");
  duk_dup_top(ctx);
  duk_put_prop_lstring(ctx, -3, key.data(), key.size());
  duk_replace(ctx, -3);
  duk_pop(ctx);
}

// How deep lists inside lists are turned into arrays; deeper ones (a list
// that holds itself, say) arrive as null rather than exhausting the stack.
constexpr int kMaxListDepth = 8;

void PushBoxed(duk_context* ctx, Impl& impl, const Boxed& value, int listDepth);

void PushList(duk_context* ctx, Impl& impl, const ObjectList& list, int listDepth) {
  if (listDepth >= kMaxListDepth || !duk_check_stack(ctx, 8)) return duk_push_null(ctx);
  duk_push_array(ctx);
  duk_uarridx_t i = 0;
  for (const Boxed& item : list.Items) {
    PushBoxed(ctx, impl, item, listDepth + 1);
    duk_put_prop_index(ctx, -2, i++);
  }
}

void PushBoxed(duk_context* ctx, Impl& impl, const Boxed& value) { PushBoxed(ctx, impl, value, 0); }

void PushBoxed(duk_context* ctx, Impl& impl, const Boxed& value, int listDepth) {
  if (value.IsNull()) {
    duk_push_null(ctx);
    return;
  }
  if (const auto* b = value.TryGet<bool>()) return duk_push_boolean(ctx, *b ? 1 : 0);
  if (const auto* s = value.TryGet<std::string>()) return (void)duk_push_lstring(ctx, s->data(), s->size());
  if (const auto* e = value.TryGetEnum()) return duk_push_number(ctx, static_cast<double>(e->Value));
  if (const auto* d = value.TryGet<DateTime>()) return duk_push_number(ctx, static_cast<double>(d->Ticks()));
  if (const auto* r = value.TryGetObject()) {
    const RootObject* obj = r->get();
    // The three classes are final: their type tells them apart, which is
    // cheaper than casting every object on its way to a wrapper.
    const Type& type = obj->GetType();
    if (&type == &ScriptValue::StaticType()) {
      const auto& p = *static_cast<const ScriptValue*>(obj)->Internals();
      if (p.Owner.lock().get() == &impl) return PushKept(ctx, impl, p);
    } else if (&type == &JsType::StaticType()) {
      return PushTypeReference(ctx, value, *static_cast<const JsType*>(obj));
    } else if (&type == &ObjectList::StaticType()) {
      return PushList(ctx, impl, *static_cast<const ObjectList*>(obj), listDepth);
    }
    return PushWrapper(ctx, impl, value, obj);
  }
#define DUDOD_PUSH_NUMBER(T) \
  if (const auto* n = value.TryGet<T>()) return duk_push_number(ctx, static_cast<double>(*n));
  DUDOD_PUSH_NUMBER(std::int8_t)
  DUDOD_PUSH_NUMBER(std::uint8_t)
  DUDOD_PUSH_NUMBER(std::int16_t)
  DUDOD_PUSH_NUMBER(std::uint16_t)
  DUDOD_PUSH_NUMBER(std::int32_t)
  DUDOD_PUSH_NUMBER(std::uint32_t)
  DUDOD_PUSH_NUMBER(std::int64_t)
  DUDOD_PUSH_NUMBER(std::uint64_t)
  DUDOD_PUSH_NUMBER(float)
  DUDOD_PUSH_NUMBER(double)
#undef DUDOD_PUSH_NUMBER
  duk_push_null(ctx);
}

// ---- prototypes of wrapped host objects -------------------------------------

duk_ret_t MethodTrampoline(duk_context* ctx);
duk_ret_t GetterTrampoline(duk_context* ctx);
duk_ret_t SetterTrampoline(duk_context* ctx);
duk_ret_t ToStringTrampoline(duk_context* ctx);

void PushPrototype(duk_context* ctx, Impl& impl, const Type* type) {
  if (auto it = impl.Prototypes.find(type); it != impl.Prototypes.end()) {
    duk_push_heapptr(ctx, it->second);
    return;
  }
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, "protos");  // [stash protos]
  duk_push_object(ctx);  // [stash protos proto]
  duk_push_heapptr(ctx, impl.Finalizer);
  duk_set_finalizer(ctx, -2);
  duk_push_c_function(ctx, ToStringTrampoline, 0);
  duk_put_prop_string(ctx, -2, "toString");
  // Base members first, so that a type's own member replaces a base one.
  std::vector<const Type*> chain;
  for (const Type* t = type; t; t = t->BaseType()) chain.push_back(t);
  auto& members = Members();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    auto found = members.find(*it);
    if (found == members.end()) continue;
    for (const auto& m : found->second) {
      duk_push_lstring(ctx, m->Name.data(), m->Name.size());
      if (m->IsProperty) {
        duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_FORCE | DUK_DEFPROP_SET_CONFIGURABLE;
        duk_push_c_function(ctx, GetterTrampoline, 0);
        duk_set_magic(ctx, -1, m->Index);
        if (m->Setter) {
          flags |= DUK_DEFPROP_HAVE_SETTER;
          duk_push_c_function(ctx, SetterTrampoline, 1);
          duk_set_magic(ctx, -1, m->Index);
        }
        duk_def_prop(ctx, m->Setter ? -4 : -3, flags);
      } else {
        duk_push_c_function(ctx, MethodTrampoline, DUK_VARARGS);
        duk_set_magic(ctx, -1, m->Index);
        duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE | DUK_DEFPROP_SET_CONFIGURABLE |
                                  DUK_DEFPROP_SET_WRITABLE);
      }
    }
  }
  duk_dup_top(ctx);
  duk_put_prop_index(ctx, -3, static_cast<duk_uarridx_t>(impl.Prototypes.size()));
  impl.Prototypes[type] = duk_get_heapptr(ctx, -1);
  duk_replace(ctx, -3);
  duk_pop(ctx);
}

// ---- native functions ---------------------------------------------------------

// Past this many items a script array handed to a host function fails the
// call: a script can set a length of four billion on an empty array.
constexpr duk_size_t MaxArgumentArrayLength = 1u << 16;

// An argument of a host function: a script array becomes a list of its
// items (each converted as an argument is, nested arrays as their text), so
// catalogues can take arrays of texts; anything else as ToBoxed.
// A plain script object (no host object, function or array) is kept as a
// ScriptValue, not turned into its text: a host function that expects a text
// refuses it by its kind, and no toString of the script runs unasked while
// the arguments are read. An array inside an array still arrives as its text
// ("2,3"), which the board functions read as a position.
// A nested array's text could not be made: a toString of one of its items
// threw. The host call fails with that script error, naming the function.
class ArgumentTextFailed : public std::exception {
public:
  explicit ArgumentTextFailed(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

private:
  std::string text_;
};

duk_ret_t ArgumentTextBody(duk_context* ctx, void*) {
  duk_to_string(ctx, -1);
  return 1;
}

std::string ErrorText(duk_context* ctx, std::string& where);

Boxed ItemToBoxed(duk_context* ctx, Impl& impl, duk_idx_t idx) {
  if ((duk_get_type(ctx, idx) == DUK_TYPE_OBJECT) && !duk_is_function(ctx, idx) && !duk_is_array(ctx, idx) &&
      !HostOf(ctx, idx))
    return Boxed(Keep(ctx, impl, OwnerOf(ctx), idx, false));
  if (!duk_is_array(ctx, idx) || HostOf(ctx, idx)) return ToBoxed(ctx, impl, idx);
  // The text of an array runs its items' toString: one that throws fails
  // the call, where a swallowed error would hand the function the error's
  // own text as if it were the item.
  duk_dup(ctx, idx);
  if (duk_safe_call(ctx, ArgumentTextBody, nullptr, 1, 1) != DUK_EXEC_SUCCESS) {
    std::string where;
    std::string text = ErrorText(ctx, where);
    duk_pop(ctx);
    throw ArgumentTextFailed("an item of an array argument cannot be made a text: " + text + where);
  }
  duk_size_t len = 0;
  const char* s = duk_get_lstring(ctx, -1, &len);
  std::string text(s ? s : "", len);
  duk_pop(ctx);
  return text;
}

Boxed ArgumentToBoxed(duk_context* ctx, Impl& impl, duk_idx_t idx) {
  if (!duk_is_array(ctx, idx) || HostOf(ctx, idx)) return ItemToBoxed(ctx, impl, idx);
  const duk_size_t length = duk_get_length(ctx, idx);
  if (length > MaxArgumentArrayLength) throw ArgumentOutOfRangeException("args", "An array argument is too long.");
  auto list = std::make_shared<ObjectList>();
  list->Items.reserve(length);
  for (duk_size_t i = 0; i < length; ++i) {
    duk_get_prop_index(ctx, idx, static_cast<duk_uarridx_t>(i));
    list->Items.push_back(ItemToBoxed(ctx, impl, duk_get_top_index(ctx)));
    duk_pop(ctx);
  }
  return Boxed(std::move(list));
}

std::vector<Boxed> CollectArgs(duk_context* ctx, Impl& impl) {
  const duk_idx_t n = duk_get_top(ctx);
  std::vector<Boxed> args;
  args.reserve(static_cast<std::size_t>(n));
  for (duk_idx_t i = 0; i < n; ++i) args.push_back(ArgumentToBoxed(ctx, impl, i));
  return args;
}

template <std::size_t N>
void* CurrentFunctionPointer(duk_context* ctx, const char (&key)[N]) {
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, key);
  void* p = duk_get_pointer(ctx, -1);
  duk_pop_2(ctx);
  return p;
}

enum class Call { Global, Static, Construct, Method, Getter, Setter, ToString };

// Host functions running on this thread, in every interpreter: each one a
// script calls may call back into a script (a callback, a toString, an event
// that runs a controller), and each such round holds C stack that Duktape's
// own recursion limit does not see. Counted per thread, not per interpreter,
// so a round through two controllers is bounded as well.
thread_local int tHostCallDepth = 0;

struct HostCallDepthScope {
  HostCallDepthScope() { ++tHostCallDepth; }
  ~HostCallDepthScope() { --tHostCallDepth; }
  HostCallDepthScope(const HostCallDepthScope&) = delete;
  HostCallDepthScope& operator=(const HostCallDepthScope&) = delete;
};

// The name scripts know a type by: its full name's last part.
std::string_view ShortTypeName(std::string_view fullName) {
  const auto dot = fullName.rfind('.');
  return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

// The failure of a call past the nesting bound, before the host function
// runs; `function` is the name the script called.
class NestingTooDeep : public std::exception {
public:
  explicit NestingTooDeep(std::string_view function)
      : text_("`" + std::string(function) + "`: script and host calls nested too deep (the limit is " +
              std::to_string(JsInterpreter::MaxHostCallNesting) + " levels; the script re-enters itself)") {}
  const char* what() const noexcept override { return text_.c_str(); }

private:
  std::string text_;
};

// The Duktape kind of an error text "RangeError: ...", which then loses its
// prefix (the new error adds it back); a text of no known kind is an Error.
duk_errcode_t KindOf(std::string& text) {
  static constexpr std::pair<std::string_view, duk_errcode_t> kinds[] = {
      {"Error: ", DUK_ERR_ERROR},          {"RangeError: ", DUK_ERR_RANGE_ERROR},
      {"TypeError: ", DUK_ERR_TYPE_ERROR}, {"ReferenceError: ", DUK_ERR_REFERENCE_ERROR},
      {"SyntaxError: ", DUK_ERR_SYNTAX_ERROR}, {"EvalError: ", DUK_ERR_EVAL_ERROR},
      {"URIError: ", DUK_ERR_URI_ERROR}};
  for (const auto& [prefix, code] : kinds) {
    if (text.starts_with(prefix)) {
      text.erase(0, prefix.size());
      return code;
    }
  }
  return DUK_ERR_ERROR;
}

// Duktape's error-code flag that makes a new error take its file and line
// from the innermost script frame instead of the C call site; the API takes
// it in the code, but its name is not exported (duktape.c, 2.x).
static_assert(DUK_VERSION >= 20000L && DUK_VERSION < 30000L, "the flag below is Duktape 2's");
constexpr duk_errcode_t kNoBlameFileLine = static_cast<duk_errcode_t>(1L << 24);

bool NestedTooDeep() { return tHostCallDepth > JsInterpreter::MaxHostCallNesting || StackNearlyFull(); }

// Does the C++ part of a native call. Answers 1 with the result pushed, or -1
// with an error object pushed; every C++ object is gone when it returns.
int NativeBody(duk_context* ctx, Call kind) {
  Impl& impl = *ImplOf(ctx);
  std::string error;
  std::string calling;  // the host function's name, once known
  duk_errcode_t code = DUK_ERR_ERROR;
  HostCallDepthScope depth;
  try {
    Boxed result;
    switch (kind) {
      case Call::Global: {
        auto* box = static_cast<FunctionBox*>(CurrentFunctionPointer(ctx, kOwnedFnKey));
        HostFunction* fn = box ? &box->Function : nullptr;
        if (!fn || !*fn) throw InvalidOperationException("host function is gone");
        if (NestedTooDeep()) throw NestingTooDeep(box->Name);
        calling = box->Name;
        auto args = CollectArgs(ctx, impl);
        result = (*fn)(ScriptArgs(args));
        break;
      }
      case Call::Static:
      case Call::Construct: {
        duk_push_current_function(ctx);
        const Boxed* host = HostOf(ctx, -1);
        auto type = host ? host->TryGetRef<JsType>() : nullptr;
        duk_pop(ctx);
        if (!type) throw InvalidOperationException("type reference is gone");
        const HostFunction* fn = nullptr;
        std::string name;
        if (kind == Call::Static) {
          duk_push_current_function(ctx);
          duk_get_prop_literal(ctx, -1, kNameKey);
          name = duk_get_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
          duk_pop_2(ctx);
          fn = type->FindFunction(name);
          if (!fn) throw InvalidOperationException(type->FullName() + " has no function '" + name + "'");
        } else {
          fn = &type->Constructor();
          if (!*fn) throw InvalidOperationException(type->FullName() + " cannot be constructed by scripts");
          name = "new";
        }
        if (NestedTooDeep()) throw NestingTooDeep(std::string(ShortTypeName(type->FullName())) + "." + name);
        calling = std::string(ShortTypeName(type->FullName())) + "." + name;
        auto args = CollectArgs(ctx, impl);
        result = (*fn)(ScriptArgs(args));
        break;
      }
      case Call::Method:
      case Call::Getter:
      case Call::Setter:
      case Call::ToString: {
        duk_push_this(ctx);
        const Boxed* self = HostOf(ctx, -1);
        Boxed selfValue = self ? *self : Boxed();
        duk_pop(ctx);
        if (kind == Call::ToString) {
          result = selfValue.IsNull() ? std::string("[object]") : selfValue.ToDebugString();
          break;
        }
        const MemberEntry* entry = CurrentMember(ctx);
        if (!entry) throw InvalidOperationException("member is gone");
        if (selfValue.IsNull()) throw NullReferenceException();
        if (const auto* obj = selfValue.TryGetObject(); obj && NestedTooDeep())
          throw NestingTooDeep(std::string(ShortTypeName((*obj)->GetType().FullName())) + "." + entry->Name);
        if (kind == Call::Getter) {
          result = entry->Getter(selfValue);
        } else if (kind == Call::Setter) {
          entry->Setter(selfValue, ToBoxed(ctx, impl, 0));
          result = nullptr;
        } else {
          calling = entry->Name;
          if (const auto* obj = selfValue.TryGetObject())
            calling = std::string(ShortTypeName((*obj)->GetType().FullName())) + "." + entry->Name;
          auto args = CollectArgs(ctx, impl);
          result = entry->Method(selfValue, ScriptArgs(args));
        }
        break;
      }
    }
    if (kind == Call::Setter) return 0;
    PushBoxed(ctx, impl, result);
    return 1;
  } catch (const NestingTooDeep& e) {
    error = e.what();
    code = DUK_ERR_RANGE_ERROR;
  } catch (const ArgumentTextFailed& e) {
    error = "`" + calling + "`: " + e.what();
  } catch (const ScriptException& e) {
    // A script the host function called failed: the same error, raised
    // again here with the kind it had, so the text does not pile up a
    // prefix and a place at every level it passes.
    error = e.Reason();
    code = KindOf(error);
  } catch (const std::exception& e) {
    // Only host failures: Duktape's own unwinding is no std::exception, so it
    // passes through here untouched. Anything else a host function throws is
    // turned into a script error by Duktape itself.
    error = e.what();
  }
  // The error blames the script's line that made the call, not this file's.
  duk_push_error_object_raw(ctx, code | kNoBlameFileLine, nullptr, 0, "%s", error.c_str());
  return -1;
}

#define DUDOD_TRAMPOLINE(Name, Kind)                  \
  duk_ret_t Name(duk_context* ctx) {                  \
    const int r = NativeBody(ctx, Kind);              \
    if (r < 0) return duk_throw(ctx);                 \
    return r;                                         \
  }
DUDOD_TRAMPOLINE(GlobalTrampoline, Call::Global)
DUDOD_TRAMPOLINE(StaticTrampoline, Call::Static)
DUDOD_TRAMPOLINE(ConstructTrampoline, Call::Construct)
DUDOD_TRAMPOLINE(MethodTrampoline, Call::Method)
DUDOD_TRAMPOLINE(GetterTrampoline, Call::Getter)
DUDOD_TRAMPOLINE(SetterTrampoline, Call::Setter)
DUDOD_TRAMPOLINE(ToStringTrampoline, Call::ToString)
#undef DUDOD_TRAMPOLINE

// Releases what a wrapper, type reference or host function owns. It may run
// again on a rescued object, so it clears what it freed.
// An object owns a host value or a host function, never both.
duk_ret_t FinalizeHost(duk_context* ctx) {
  if (!duk_is_object(ctx, 0)) return 0;
  void* self = duk_get_heapptr(ctx, 0);
  auto& hosts = ImplOf(ctx)->Hosts;
  if (auto it = hosts.find(self); it != hosts.end()) {
    // The value goes last, once the table is whole again: the host object's
    // destructor may run anything, scripts included.
    const Boxed released = std::move(it->second);
    hosts.erase(it);
    return 0;
  }
  duk_get_prop_literal(ctx, 0, kOwnedFnKey);
  auto* fn = static_cast<FunctionBox*>(duk_get_pointer(ctx, -1));
  duk_pop(ctx);
  if (fn && fn->Owner == self) {
    duk_del_prop_literal(ctx, 0, kOwnedFnKey);
    delete fn;
  }
  return 0;
}

// The error at the top of the stack as one line: "TypeError: ... (at level.js:3)",
// or "(line 3)" when the error names no file.
// Reading it runs script code (a toString, a "lineNumber" getter), so each
// part is read protected, bounded by the caller's budget: a text that cannot
// be read gives a fixed one, a line that cannot be read is left out.
duk_ret_t ErrorStringBody(duk_context* ctx, void*) {
  duk_to_string(ctx, -1);
  return 1;
}

duk_ret_t ErrorLineBody(duk_context* ctx, void*) {
  duk_get_prop_literal(ctx, -1, "lineNumber");
  duk_push_int(ctx, duk_get_int(ctx, -1));
  return 1;
}

duk_ret_t ErrorFileBody(duk_context* ctx, void*) {
  duk_get_prop_literal(ctx, -1, "fileName");
  if (!duk_is_string(ctx, -1)) duk_push_undefined(ctx);
  return 1;
}

// The error's text, and in `where` the place it names (" (at level.js:3)").
std::string ErrorText(duk_context* ctx, std::string& where) {
  std::string text = "script error (its text could not be read)";
  duk_dup_top(ctx);
  if (duk_safe_call(ctx, ErrorStringBody, nullptr, 1, 1) == DUK_EXEC_SUCCESS) {
    duk_size_t len = 0;
    const char* s = duk_get_lstring(ctx, -1, &len);
    if (s) text.assign(s, len);
  }
  duk_pop(ctx);
  if (duk_is_error(ctx, -1)) {
    duk_int_t line = 0;
    duk_dup_top(ctx);
    if (duk_safe_call(ctx, ErrorLineBody, nullptr, 1, 1) == DUK_EXEC_SUCCESS) line = duk_get_int(ctx, -1);
    duk_pop(ctx);
    std::string file;
    duk_dup_top(ctx);
    if (duk_safe_call(ctx, ErrorFileBody, nullptr, 1, 1) == DUK_EXEC_SUCCESS && duk_is_string(ctx, -1)) {
      duk_size_t len = 0;
      const char* s = duk_get_lstring(ctx, -1, &len);
      if (s) file.assign(s, std::min<duk_size_t>(len, 256));
    }
    duk_pop(ctx);
    if (line > 0) where = file.empty() ? " (line " + std::to_string(line) + ")"
                                       : " (at " + file + ":" + std::to_string(line) + ")";
  }
  return text;
}

// Budget of the outermost host call; nested calls share it.
class CallScope {
public:
  CallScope(Impl& impl, std::chrono::milliseconds budget) : impl_(impl) {
    if (impl_.Depth++ == 0) {
      impl_.TimedOut = false;
      impl_.Active = budget.count() > 0;
      impl_.Deadline = std::chrono::steady_clock::now() + budget;
    }
  }
  ~CallScope() {
    if (--impl_.Depth == 0) impl_.Active = false;
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
  [[noreturn]] void Fail() {
    impl_.Formatting = true;
    std::string where, reason;
    {
      struct Reading {
        Reading() { ++tReadingFailure; }
        ~Reading() { --tReadingFailure; }
      } reading;
      reason = ErrorText(impl_.Ctx, where);
    }
    impl_.Formatting = false;
    duk_pop(impl_.Ctx);
    std::string text = reason + where;
    throw ScriptException(std::move(text), impl_.TimedOut, std::move(reason));
  }

private:
  Impl& impl_;
};

// Runs `body(ctx)` as a protected call under the budget: every entry from
// the host goes through here, so nothing a script does (a throwing getter, an
// endless one, an allocation the heap cap refuses) reaches the fatal handler
// or runs unbounded. `body` takes `nargs` values from the stack and leaves
// nothing behind (results go out through what it captures). Failures are
// ScriptExceptions.
template <class Body>
void Protected(Impl& impl, duk_idx_t nargs, Body&& body) {
  using B = std::remove_reference_t<Body>;
  CallScope scope(impl, impl.Budget);
  auto run = [](duk_context* ctx, void* udata) -> duk_ret_t {
    (*static_cast<B*>(udata))(ctx);
    return 0;
  };
  // One return slot: on failure it holds the error.
  if (duk_safe_call(impl.Ctx, run, &body, nargs, 1) != DUK_EXEC_SUCCESS) scope.Fail();
  duk_pop(impl.Ctx);
}

// The same for destructors: a failure is dropped.
template <class Body>
void ProtectedQuietly(Impl& impl, Body&& body) noexcept {
  try {
    Protected(impl, 0, std::forward<Body>(body));
  } catch (const std::exception&) {
  }
}

std::shared_ptr<Impl> OwnerOf(duk_context* ctx) { return ImplOf(ctx)->Self.lock(); }

}  // namespace

// ---- ScriptArgs ---------------------------------------------------------------

const Boxed& ScriptArgs::operator[](std::size_t i) const {
  static const Boxed null;
  return i < args_.size() ? args_[i] : null;
}

double ScriptArgs::Number(std::size_t i, double fallback) const {
  const Boxed& v = (*this)[i];
  if (const auto* d = v.TryGet<double>()) return *d;
  if (const auto* b = v.TryGet<bool>()) return *b ? 1 : 0;
  if (const auto* f = v.TryGet<float>()) return *f;
  if (const auto* n = v.TryGet<std::int32_t>()) return *n;
  if (const auto* n = v.TryGet<std::int64_t>()) return static_cast<double>(*n);
  return fallback;
}

std::int32_t ScriptArgs::Int(std::size_t i, std::int32_t fallback) const {
  const Boxed& v = (*this)[i];
  if (v.IsNull()) return fallback;
  if (const auto* n = v.TryGet<std::int32_t>()) return *n;
  return TruncateToInt32(Number(i, fallback));
}

bool ScriptArgs::Bool(std::size_t i) const {
  const Boxed& v = (*this)[i];
  if (v.IsNull()) return false;
  if (const auto* b = v.TryGet<bool>()) return *b;
  if (const auto* d = v.TryGet<double>()) return *d != 0 && !std::isnan(*d);
  if (const auto* s = v.TryGet<std::string>()) return !s->empty();
  return true;
}

NullableString ScriptArgs::String(std::size_t i) const {
  const Boxed& v = (*this)[i];
  if (v.IsNull()) return std::nullopt;
  if (const auto* s = v.TryGet<std::string>()) return *s;
  if (auto value = v.TryGetRef<ScriptValue>(); value && !value->IsFunction()) return value->Text();
  return v.ToDebugString();
}

// ---- JsType ---------------------------------------------------------------------

const Type& JsType::StaticType() {
  static const Type type(Type::Init{"Vessa.Extensions.Js.JsType", TypeKind::Class});
  return type;
}

JsType::JsType(std::string fullName, const Type* hostType) : fullName_(std::move(fullName)), hostType_(hostType) {
  if (fullName_.empty()) throw ArgumentNullException("fullName");
}

JsType& JsType::AddFunction(std::string name, HostFunction function) {
  if (name.empty()) throw ArgumentNullException("name");
  if (!function) throw ArgumentNullException("function");
  functions_[std::move(name)] = std::move(function);
  return *this;
}

JsType& JsType::SetConstructor(HostFunction constructor) {
  constructor_ = std::move(constructor);
  return *this;
}

const HostFunction* JsType::FindFunction(std::string_view name) const {
  auto it = functions_.find(name);
  return it == functions_.end() ? nullptr : &it->second;
}

// ---- JsMembers --------------------------------------------------------------------

void JsMembers::AddMethod(const Type& type, std::string name, HostMethod method) {
  if (!method) throw ArgumentNullException("method");
  auto e = std::make_unique<MemberEntry>();
  e->Name = std::move(name);
  e->Method = std::move(method);
  AddMember(type, std::move(e));
}

void JsMembers::AddProperty(const Type& type, std::string name, std::function<Boxed(const Boxed&)> getter) {
  AddProperty(type, std::move(name), std::move(getter), nullptr);
}

void JsMembers::AddProperty(const Type& type, std::string name, std::function<Boxed(const Boxed&)> getter,
                            std::function<void(const Boxed&, const Boxed&)> setter) {
  if (!getter) throw ArgumentNullException("getter");
  auto e = std::make_unique<MemberEntry>();
  e->Name = std::move(name);
  e->Getter = std::move(getter);
  e->Setter = std::move(setter);
  e->IsProperty = true;
  AddMember(type, std::move(e));
}

// ---- ScriptValue --------------------------------------------------------------------

const Type& ScriptValue::StaticType() {
  static const Type type(Type::Init{"Vessa.Extensions.Js.ScriptValue", TypeKind::Class});
  return type;
}

ScriptValue::ScriptValue(std::shared_ptr<Private> p, bool isFunction) : p_(std::move(p)), isFunction_(isFunction) {}

ScriptValue::~ScriptValue() {
  auto owner = p_ ? p_->Owner.lock() : nullptr;
  if (!owner || !owner->Ctx) return;
  // Letting the value go may run finalizers, script ones among them.
  const std::uint32_t id = p_->Id;
  Impl& impl = *owner;
  ProtectedQuietly(impl, [&impl, id](duk_context* ctx) {
    duk_push_heapptr(ctx, impl.Values);
    duk_del_prop_index(ctx, -1, id);
    duk_pop(ctx);
  });
}

bool ScriptValue::BelongsTo(const JsInterpreter& interpreter) const {
  return p_ && p_->Owner.lock() == interpreter.impl_;
}

namespace {
Boxed CallValue(const ScriptValue::Private& p, std::span<const Boxed> args, bool globalThis) {
  auto owner = p.Owner.lock();
  if (!owner || !owner->Ctx) throw InvalidOperationException("the script's interpreter is gone");
  Impl& impl = *owner;
  Boxed result;
  Protected(impl, 0, [&](duk_context* ctx) {
    duk_require_stack(ctx, static_cast<duk_idx_t>(args.size()) + 8);
    PushKept(ctx, impl, p);
    if (globalThis) duk_push_global_object(ctx);
    else duk_push_undefined(ctx);
    for (const auto& a : args) PushBoxed(ctx, impl, a);
    duk_call_method(ctx, static_cast<duk_idx_t>(args.size()));
    result = ToBoxed(ctx, impl, -1);
    duk_pop(ctx);
  });
  return result;
}
}  // namespace

Boxed ScriptValue::Call(std::span<const Boxed> args) const { return CallValue(*p_, args, false); }

std::string ScriptValue::Text() const {
  auto owner = p_ ? p_->Owner.lock() : nullptr;
  if (!owner || !owner->Ctx) throw InvalidOperationException("the script's interpreter is gone");
  Impl& impl = *owner;
  std::string text;
  Protected(impl, 0, [&](duk_context* ctx) {
    PushKept(ctx, impl, *p_);
    duk_size_t len = 0;
    const char* s = duk_to_lstring(ctx, -1, &len);
    text.assign(s ? s : "", len);
    duk_pop(ctx);
  });
  return text;
}

std::string CutScriptLogLine(std::string line) {
  if (line.size() <= MaxScriptLogLine) return line;
  const std::size_t whole = line.size();
  std::size_t keep = MaxScriptLogLine;
  // Not inside a UTF-8 sequence: back to the start of the character cut.
  while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xC0u) == 0x80u) --keep;
  line.resize(keep);
  line += " ... [cut at " + std::to_string(keep) + " of " + std::to_string(whole) + " bytes]";
  return line;
}
Boxed ScriptValue::CallWithGlobalThis(std::span<const Boxed> args) const { return CallValue(*p_, args, true); }

// ---- CompiledScript ------------------------------------------------------------------

CompiledScript::CompiledScript(std::string_view source, std::string_view fileName) : fileName_(fileName) {
  // A heap of its own, capped like an interpreter's: the compiler's memory
  // grows with the text.
  JsInterpreter::Impl compiler;
  compiler.HeapLimit = DefaultHeapLimit();
  compiler.Ctx = duk_create_heap(HeapAlloc, HeapRealloc, HeapFree, &compiler, Fatal);
  if (!compiler.Ctx) throw ScriptException("cannot create a script heap");
  struct Heap {
    duk_context* Ctx;
    ~Heap() { duk_destroy_heap(Ctx); }
  } heap{compiler.Ctx};
  Protected(compiler, 0, [&](duk_context* ctx) {
    duk_push_lstring(ctx, fileName.data(), fileName.size());
    duk_compile_lstring_filename(ctx, 0, source.data(), source.size());
    duk_dump_function(ctx);
    duk_size_t size = 0;
    const void* data = duk_get_buffer_data(ctx, -1, &size);
    bytecode_.assign(static_cast<const char*>(data), size);
    duk_pop(ctx);
  });
}

// ---- JsInterpreter --------------------------------------------------------------------

void JsInterpreter::SetDefaultCallBudget(std::chrono::milliseconds budget) { DefaultBudget() = budget; }
std::chrono::milliseconds JsInterpreter::DefaultCallBudget() { return DefaultBudget(); }

void JsInterpreter::SetDefaultHeapLimit(std::size_t bytes) { ::Vessa::Extensions::Js::DefaultHeapLimit() = bytes; }
std::size_t JsInterpreter::DefaultHeapLimit() { return ::Vessa::Extensions::Js::DefaultHeapLimit(); }

JsInterpreter::JsInterpreter() : impl_(std::make_shared<Impl>()) {
  impl_->Budget = DefaultBudget();
  impl_->Hosts.reserve(2 * WrapperRing::Slots);
  impl_->Self = impl_;
  // The heap is made without a cap, which is set once its built-ins exist:
  // a cap too small for them is a failure of the first script, not of this
  // constructor.
  impl_->Ctx = duk_create_heap(HeapAlloc, HeapRealloc, HeapFree, impl_.get(), Fatal);
  if (!impl_->Ctx) throw ScriptException("cannot create a script heap");
  Impl& impl = *impl_;
  try {
    Protected(impl, 0, [&impl](duk_context* ctx) {
      duk_push_global_stash(ctx);
      impl.Stash = duk_get_heapptr(ctx, -1);
      for (const char* k : {"values", "types", "protos"}) {
        duk_push_object(ctx);
        duk_put_prop_string(ctx, -2, k);
      }
      duk_get_prop_literal(ctx, -1, "values");
      impl.Values = duk_get_heapptr(ctx, -1);
      duk_pop(ctx);
      duk_push_array(ctx);
      impl.Wrappers = duk_get_heapptr(ctx, -1);
      duk_put_prop_literal(ctx, -2, "wrappers");
      duk_push_c_function(ctx, FinalizeHost, 1);
      impl.Finalizer = duk_get_heapptr(ctx, -1);
      duk_put_prop_literal(ctx, -2, "finalizer");
      duk_pop(ctx);
    });
  } catch (...) {
    duk_destroy_heap(impl_->Ctx);
    impl_->Ctx = nullptr;
    throw;
  }
  impl_->HeapLimit = ::Vessa::Extensions::Js::DefaultHeapLimit();
}

JsInterpreter::~JsInterpreter() {
  duk_context* ctx = impl_->Ctx;
  // Values still held by the host must not reach into a heap being freed.
  impl_->Ctx = nullptr;
  // Freeing runs the finalizers that are left; a script one gets no time.
  impl_->Active = true;
  impl_->Depth = 1;
  impl_->Deadline = std::chrono::steady_clock::now();
  duk_destroy_heap(ctx);
}

std::size_t JsInterpreter::CachedWrapperCount() const { return impl_->Wrapped.Count(); }
void JsInterpreter::SetCallBudget(std::chrono::milliseconds budget) { impl_->Budget = budget; }
std::chrono::milliseconds JsInterpreter::CallBudget() const { return impl_->Budget; }
void JsInterpreter::SetHeapLimit(std::size_t bytes) { impl_->HeapLimit = bytes; }
std::size_t JsInterpreter::HeapLimit() const { return impl_->HeapLimit; }
std::size_t JsInterpreter::HeapUsed() const { return impl_->HeapUsed; }

void JsInterpreter::SetGlobal(std::string_view name, const Boxed& value) {
  if (name.empty()) throw ArgumentNullException("name");
  Impl& impl = *impl_;
  Protected(impl, 0, [&](duk_context* ctx) {
    duk_push_global_object(ctx);
    PushBoxed(ctx, impl, value);
    duk_put_prop_lstring(ctx, -2, name.data(), name.size());
    duk_pop(ctx);
  });
}

void JsInterpreter::SetGlobalFunction(std::string_view name, HostFunction function) {
  if (name.empty()) throw ArgumentNullException("name");
  if (!function) throw ArgumentNullException("function");
  Impl& impl = *impl_;
  Protected(impl, 0, [&](duk_context* ctx) {
    duk_push_global_object(ctx);
    duk_push_lstring(ctx, name.data(), name.size());
    duk_push_c_function(ctx, GlobalTrampoline, DUK_VARARGS);
    duk_push_heapptr(ctx, impl.Finalizer);
    duk_set_finalizer(ctx, -2);
    auto owned = std::make_unique<FunctionBox>(
        FunctionBox{std::move(function), duk_get_heapptr(ctx, -1), std::string(name)});
    duk_push_pointer(ctx, owned.get());
    duk_put_prop_literal(ctx, -2, kOwnedFnKey);
    owned.release();  // the function object's finalizer frees it
    // A global made non-writable by a script is replaced all the same.
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE | DUK_DEFPROP_SET_WRITABLE |
                              DUK_DEFPROP_SET_CONFIGURABLE | DUK_DEFPROP_SET_ENUMERABLE);
    duk_pop(ctx);
  });
}

std::shared_ptr<ScriptValue> JsInterpreter::GetGlobal(std::string_view name) {
  Impl& impl = *impl_;
  std::shared_ptr<ScriptValue> v;
  // The global may be a getter: script code, run under the budget.
  Protected(impl, 0, [&](duk_context* ctx) {
    duk_push_global_object(ctx);
    duk_get_prop_lstring(ctx, -1, name.data(), name.size());
    if (!duk_is_undefined(ctx, -1)) v = Keep(ctx, impl, impl_, -1, duk_is_function(ctx, -1) != 0);
    duk_pop_2(ctx);
  });
  return v;
}

std::optional<Boxed> JsInterpreter::GetGlobalValue(std::string_view name) {
  Impl& impl = *impl_;
  std::optional<Boxed> v;
  Protected(impl, 0, [&](duk_context* ctx) {
    duk_push_global_object(ctx);
    duk_get_prop_lstring(ctx, -1, name.data(), name.size());
    if (!duk_is_undefined(ctx, -1)) v = ToBoxed(ctx, impl, -1);
    duk_pop_2(ctx);
  });
  return v;
}

void JsInterpreter::Run(const CompiledScript& script) {
  Protected(*impl_, 0, [&](duk_context* ctx) {
    const std::string& code = script.Bytecode();
    void* buf = duk_push_fixed_buffer(ctx, code.size());
    if (!code.empty()) std::memcpy(buf, code.data(), code.size());
    duk_load_function(ctx);
    duk_call(ctx, 0);
    duk_pop(ctx);
  });
}

void JsInterpreter::Run(std::string_view source, std::string_view fileName) {
  Protected(*impl_, 0, [&](duk_context* ctx) {
    duk_push_lstring(ctx, fileName.data(), fileName.size());
    duk_compile_lstring_filename(ctx, 0, source.data(), source.size());
    duk_call(ctx, 0);
    duk_pop(ctx);
  });
}

Boxed JsInterpreter::Eval(std::string_view source) {
  Impl& impl = *impl_;
  Boxed result;
  Protected(impl, 0, [&](duk_context* ctx) {
    duk_eval_lstring(ctx, source.data(), source.size());
    result = ToBoxed(ctx, impl, -1);
    duk_pop(ctx);
  });
  return result;
}

}  // namespace Vessa::Extensions::Js
