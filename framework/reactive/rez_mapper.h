#pragma once
// The service mapper: the process-wide, type-keyed registry through which
// modules, components, dialogs and views find each other. Four tables, each
// keyed by the requested type:
//   services   Provide / Get
//   handlers   ProvideHandler / Handle (the one receiver of a record type)
//   producers  ProvideProducer / Produce (products by name)
//   mediators  ProvideMediator / GetMediator(s) (a fresh mediator per view)
// A fifth, for assemblers, is declared and stays empty.
//
// Resolution: the first registration in order that is not of a disabled type
// (Instance before Singleton before Preset, oldest first within a mode); only
// that first entry is tried. Then the outside resolvers in the order added,
// then the device's service lookup. Every registration answers a handle whose
// disposal undoes exactly it; the mapper holds what it registered, so a
// registration kept for the process never dangles.
//
// Main thread only, except subscribing to and raising the events.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/foundation/dictionary.h"
#include "framework/foundation/enumerable.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/event.h"
#include "framework/foundation/hash_set.h"
#include "framework/foundation/object.h"
#include "framework/foundation/type.h"
#include "framework/reactive/disposable_action.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "framework/reactive/rez_mapping.h"

namespace Vessa::Rez {

struct RezMapperEventArgs {
  const Type* RequestType = nullptr;
  const Type* ResolvedType = nullptr;
};
struct RezMapperHandlerEventArgs : RezMapperEventArgs {
  std::shared_ptr<RootObject> RequestObject;
};
struct RezMapperProducerEventArgs : RezMapperEventArgs {
  NullableString Name;
  std::shared_ptr<RootObject> ProductObject;
};
struct RezMapperAssemblerEventArgs : RezMapperEventArgs {};
struct RezMapperUnsolvedEventArgs {
  const Type* RequestType = nullptr;
};

// A multicast list that any thread may subscribe to; raising takes the list
// under the lock and calls it outside. Add answers a handle that removes
// exactly that subscription (from any thread, also after the mapper is gone).
template <class Args>
class RezMapperEvent {
public:
  using Handler = Callback<void(const RezMapper&, const Args&)>;
  std::shared_ptr<IDisposable> Add(Handler h) {
    std::lock_guard lock(mutex_);
    auto handle = event_.Add(std::move(h));
    maybeHeard_.store(!event_.Empty(), std::memory_order_release);
    return handle;
  }
  bool Remove(const Handler& h) {
    std::lock_guard lock(mutex_);
    const bool removed = event_.Remove(h);
    maybeHeard_.store(!event_.Empty(), std::memory_order_release);
    return removed;
  }
  // Every lookup asks this, so an event nobody ever subscribed to answers
  // without the lock. A subscription ended through its handle is seen at the
  // next call, which takes the lock once.
  bool Empty() const {
    if (!maybeHeard_.load(std::memory_order_acquire)) return true;
    std::lock_guard lock(mutex_);
    const bool empty = event_.Empty();
    if (empty) maybeHeard_.store(false, std::memory_order_release);
    return empty;
  }
  void Raise(const RezMapper& sender, const Args& args) const {
    typename Event<const RezMapper&, const Args&>::Snapshot snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = event_.Take();
    }
    snapshot.Raise(sender, args);
  }

private:
  mutable std::mutex mutex_;
  Event<const RezMapper&, const Args&> event_;
  mutable std::atomic<bool> maybeHeard_{false};
};

namespace Internal {
// A small number per requested C++ type, taken on the type's first lookup,
// so that a typed lookup indexes a vector instead of hashing the descriptor.
std::size_t NewRequestSlot();
template <class T>
std::size_t RequestSlot() {
  static const std::size_t slot = NewRequestSlot();
  return slot;
}
}  // namespace Internal

class RezMapper : public Object {
public:
  // An outside resolver: answers an object for a type, or null.
  using Resolver = std::function<std::shared_ptr<RootObject>(const Type& type)>;
  using Table = Collections::Dictionary<const Type*, std::shared_ptr<RezMappingCollection>>;

  // The process-wide mapper ("Global RezMapper"), created on first use and
  // never destroyed. A mapper must be held by a shared_ptr: mediators and
  // IUseRezMapper objects are handed it.
  static const std::shared_ptr<RezMapper>& Global();

  RezMapper() : RezMapper(false) {}
  VESSA_DECLARE_TYPE()
  NullableString GetName() const override;

  // ---- registration ----------------------------------------------------
  // `value` must be assignable to `type`: "Value is not a <short name>".
  [[nodiscard]] std::shared_ptr<IDisposable> Provide(const Type& type, std::shared_ptr<RootObject> value);
  // Under the static type T (checked by the compiler).
  template <class T>
  [[nodiscard]] std::shared_ptr<IDisposable> Provide(const std::shared_ptr<T>& value) {
    if (!value) throw ArgumentNullException("value");
    return Register(objects_, TypeOf<T>(), ObjectOf(value, "value"));
  }
  template <class T, class H>
    requires std::is_base_of_v<IRezHandler<T>, H>
  [[nodiscard]] std::shared_ptr<IDisposable> ProvideHandler(const std::shared_ptr<H>& handler) {
    if (!handler) throw ArgumentNullException("handler");
    return Register(handlers_, TypeOf<T>(), ObjectOf(handler, "handler"));
  }
  template <class T, class P>
    requires std::is_base_of_v<IRezProducer<T>, P>
  [[nodiscard]] std::shared_ptr<IDisposable> ProvideProducer(const std::shared_ptr<P>& producer) {
    if (!producer) throw ArgumentNullException("producer");
    return Register(producers_, TypeOf<T>(), ObjectOf(producer, "producer"));
  }
  // An Instance entry: every resolution makes a new TMediator.
  template <class T, class TMediator>
    requires std::is_base_of_v<IRezMediator<T>, TMediator> && std::is_base_of_v<RootObject, TMediator> &&
             std::is_default_constructible_v<TMediator>
  [[nodiscard]] std::shared_ptr<IDisposable> ProvideMediator() {
    return RegisterType(mediators_, TypeOf<T>(), &TypeOf<TMediator>(),
                        []() -> std::shared_ptr<RootObject> { return std::make_shared<TMediator>(); });
  }

  // Keeps objects of run-time type T out of lookups and new registrations;
  // nothing enables a type again.
  template <class T>
  void DoNotProvide() {
    DoNotProvide(TypeOf<T>());
  }
  void DoNotProvide(const Type& type);
  void AddResolver(Resolver resolver);

  // ---- lookups ---------------------------------------------------------
  template <class T>
  std::shared_ptr<T> Get() {
    auto found = Resolve<T>(FindTyped<T>(objects_), TypeOf<T>(), true, true, nullptr);
    if (!found) {
      if (!ObjectUnsolved.Empty()) ObjectUnsolved.Raise(*this, {&TypeOf<T>()});
      return nullptr;
    }
    if (!ObjectResolved.Empty()) ObjectResolved.Raise(*this, {&TypeOf<T>(), RunTimeType(found)});
    return found;
  }
  // The same lookup by a type descriptor, for callers that hold a
  // descriptor rather than a C++ type: the engine layer registers its scene
  // components through framework objects that stand for them, since an
  // engine component is not a RootObject. The outside resolvers and the
  // device are asked for `type`; an answer counts when it is a `type`.
  std::shared_ptr<RootObject> Get(const Type& type);
  // Hands the record to the first registered handler; with none, the record
  // is dropped without error or log line.
  // The handler may end its own registration (or others), or drop the
  // mapper, while it handles.
  template <class T>
  void Handle(const std::shared_ptr<T>& value) {
    if (!value) throw ArgumentNullException("value");
    // The usual road: the first registration is a handler object, called
    // through the collection's kept cast. Nothing after the call touches
    // the mapper.
    RezMappingCollection* collection = FindTyped<T>(handlers_);
    if (auto* preset = collection ? collection->template FirstPresetAs<IRezHandler<T>>() : nullptr) {
      collection->CountFirst();
      Internal::HandOverScope handingOver;
      if (!HandlerResolved.Empty()) RaiseHandlerResolved(TypeOf<T>(), *collection, value);
      preset->Handle(value);
      return;
    }
    HandleByOthers(collection, value);
  }
  template <class T>
  std::shared_ptr<T> Produce(const NullableString& name) {
    std::shared_ptr<RezMappingInfo> info;
    auto producer = Resolve<IRezProducer<T>>(FindTyped<T>(producers_), TypeOf<T>(), true, true, &info);
    std::shared_ptr<T> product = producer ? producer->Produce(name) : nullptr;
    if (product) {
      if (info) info->AddName(name, true);
      if (!ProducerResolved.Empty()) {
        RezMapperProducerEventArgs args;
        args.RequestType = &TypeOf<T>();
        args.ResolvedType = RunTimeType(producer);
        args.Name = name;
        args.ProductObject = std::dynamic_pointer_cast<RootObject>(product);
        ProducerResolved.Raise(*this, args);
      }
      return product;
    }
    if (info) info->AddName(name, false);
    if (!ProducerUnsolved.Empty()) ProducerUnsolved.Raise(*this, {&TypeOf<T>()});
    return nullptr;
  }
  // A new mediator of the first registered class for T, bound to `target`;
  // never asks the outside resolvers or the device.
  template <class T>
  std::shared_ptr<IRezMediator<T>> GetMediator(const std::shared_ptr<T>& target) {
    auto mediator = Resolve<IRezMediator<T>>(FindTyped<T>(mediators_), TypeOf<T>(), false, false, nullptr);
    if (!mediator) {
      if (!MediatorUnsolved.Empty()) MediatorUnsolved.Raise(*this, {&TypeOf<T>()});
      return nullptr;
    }
    if (!MediatorResolved.Empty()) MediatorResolved.Raise(*this, {&TypeOf<T>(), RunTimeType(mediator)});
    mediator->InitializeTarget(Self(), target);
    return mediator;
  }
  // Lazy: each walk creates and binds one new mediator per registered,
  // enabled mediator class, in registration order, as it is reached.
  template <class T>
  Collections::Enumerable<std::shared_ptr<IRezMediator<T>>> GetMediators(const std::shared_ptr<T>& target) {
    using M = std::shared_ptr<IRezMediator<T>>;
    auto self = Self();
    return Collections::Enumerable<M>::Generate([self, target] {
      auto collection = self->Find(self->mediators_.byType, TypeOf<T>());
      auto infos = collection ? collection->Infos() : std::vector<std::shared_ptr<RezMappingInfo>>();
      return [self, target, infos = std::move(infos), i = std::size_t(0), current = M()]() mutable -> const M* {
        while (i < infos.size()) {
          current = infos[i++]->template Resolve<IRezMediator<T>>();
          if (!current) continue;
          if (!self->MediatorResolved.Empty()) self->MediatorResolved.Raise(*self, {&TypeOf<T>(), RunTimeType(current)});
          current->InitializeTarget(self, target);
          return &current;
        }
        return nullptr;
      };
    });
  }

  // ---- views for tools -------------------------------------------------
  std::vector<const Type*> DisabledTypes() const;
  std::vector<std::shared_ptr<RezMappingCollection>> ObjectTypes() const { return Collections(objects_.byType); }
  std::vector<std::shared_ptr<RezMappingCollection>> HandlerTypes() const { return Collections(handlers_.byType); }
  std::vector<std::shared_ptr<RezMappingCollection>> ProducerTypes() const { return Collections(producers_.byType); }
  std::vector<std::shared_ptr<RezMappingCollection>> AssemblerTypes() const { return Collections(assemblers_.byType); }
  std::vector<std::shared_ptr<RezMappingCollection>> MediatorTypes() const { return Collections(mediators_.byType); }

  RezMapperEvent<RezMapperEventArgs> ObjectResolved;
  RezMapperEvent<RezMapperHandlerEventArgs> HandlerResolved;
  RezMapperEvent<RezMapperProducerEventArgs> ProducerResolved;
  RezMapperEvent<RezMapperAssemblerEventArgs> AssemblerResolved;  // never raised
  RezMapperEvent<RezMapperEventArgs> MediatorResolved;
  RezMapperEvent<RezMapperUnsolvedEventArgs> ObjectUnsolved;
  RezMapperEvent<RezMapperUnsolvedEventArgs> HandlerUnsolved;
  RezMapperEvent<RezMapperUnsolvedEventArgs> ProducerUnsolved;
  RezMapperEvent<RezMapperUnsolvedEventArgs> MediatorUnsolved;

private:
  using DisabledSet = Collections::HashSet<const Type*>;
  // One table of registrations: by descriptor, and by the request slot of
  // each C++ type that was looked up. Collections are never taken out, so
  // the slots' plain pointers live as long as the mapper.
  struct Registry {
    Table byType;
    std::vector<RezMappingCollection*> bySlot;
  };
  explicit RezMapper(bool isGlobal);

  template <class V>
  static std::shared_ptr<RootObject> ObjectOf(const std::shared_ptr<V>& value, const char* param) {
    if constexpr (std::is_base_of_v<RootObject, V>) {
      return std::const_pointer_cast<RootObject>(std::static_pointer_cast<const RootObject>(value));
    } else {
      auto obj = std::dynamic_pointer_cast<RootObject>(value);
      if (!obj) throw ArgumentException("The registered object must be a framework object.", param);
      return obj;
    }
  }
  template <class V>
  static const Type* RunTimeType(const std::shared_ptr<V>& v) {
    if constexpr (std::is_base_of_v<RootObject, V>) return &v->GetType();
    else {
      auto obj = std::dynamic_pointer_cast<RootObject>(v);
      return obj ? &obj->GetType() : nullptr;
    }
  }

  // A handler that is not the first registration's object: a type of
  // registration other than an object, or an outside resolver's answer.
  // Kept out of line so that the usual road stays a short function.
  template <class T>
  [[gnu::noinline]] void HandleByOthers(RezMappingCollection* collection, const std::shared_ptr<T>& value) {
    auto handler = Resolve<IRezHandler<T>>(collection, TypeOf<T>(), true, true, nullptr);
    if (!handler) {
      if (!HandlerUnsolved.Empty()) HandlerUnsolved.Raise(*this, {&TypeOf<T>()});
      return;
    }
    if (!HandlerResolved.Empty()) RaiseHandlerResolved(TypeOf<T>(), RunTimeType(handler), value);
    handler->Handle(value);
  }
  template <class T>
  [[gnu::noinline]] void RaiseHandlerResolved(const Type& requestType, const RezMappingCollection& collection,
                                              const std::shared_ptr<T>& value) {
    const auto first = collection.First();
    RaiseHandlerResolved(requestType, &first->PresetObject()->GetType(), value);
  }
  template <class T>
  void RaiseHandlerResolved(const Type& requestType, const Type* resolvedType, const std::shared_ptr<T>& value) {
    RezMapperHandlerEventArgs args;
    args.RequestType = &requestType;
    args.ResolvedType = resolvedType;
    args.RequestObject = std::dynamic_pointer_cast<RootObject>(value);
    HandlerResolved.Raise(*this, args);
  }
  bool IsDisabled(const Type* type) const { return type && doNotProvide_->Contains(type); }
  std::shared_ptr<RezMapper> Self();
  std::shared_ptr<RezMappingCollection> Find(const Table& table, const Type& requestType) const;
  template <class T>
  RezMappingCollection* FindTyped(Registry& registry) {
    const std::size_t slot = Internal::RequestSlot<T>();
    if (slot < registry.bySlot.size() && registry.bySlot[slot]) return registry.bySlot[slot];
    return RememberSlot(registry, slot, TypeOf<T>());
  }
  RezMappingCollection* RememberSlot(Registry& registry, std::size_t slot, const Type& requestType);
  std::shared_ptr<RezMappingCollection> EnsureCollection(Registry& registry, const Type& requestType);
  std::shared_ptr<IDisposable> Register(Registry& registry, const Type& requestType, std::shared_ptr<RootObject> obj);
  std::shared_ptr<IDisposable> RegisterType(Registry& registry, const Type& requestType, const Type* implementType,
                                            RezMappingInfo::Factory create);
  static std::shared_ptr<IDisposable> HandleOf(const std::shared_ptr<RezMappingCollection>& collection, const void* key);
  static std::vector<std::shared_ptr<RezMappingCollection>> Collections(const Table& table);
  // Counts an outside answer on the collection's External entry and, when
  // asked, answers that entry (a throw-away collection's when the type has
  // none).
  void CountExternal(RezMappingCollection* collection, const Type& requestType, std::shared_ptr<RezMappingInfo>* info);

  // `askType` (by descriptor lookups only): what the resolvers and the
  // device are asked for, and what their answers must be assignable to.
  // `info`, when given, receives the entry that answered.
  template <class TImplement>
  std::shared_ptr<TImplement> Resolve(RezMappingCollection* collection, const Type& requestType, bool tryExternal,
                                      bool tryEnvService, std::shared_ptr<RezMappingInfo>* info,
                                      const Type* askType = nullptr) {
    if (info) *info = nullptr;
    if (collection) {
      if (RezMappingInfo* first = collection->FirstEntry()) {
        // A preset's answer is a cast; a new instance runs a constructor,
        // which may end registrations, so that entry is held meanwhile.
        std::shared_ptr<RezMappingInfo> held;
        if (info || first->MappingMode() != RezMappingMode::Preset) held = collection->First();
        if (info) *info = held;
        if (auto found = first->template Resolve<TImplement>()) return found;
      }
    }
    const Type& implementType = askType ? *askType : TypeOf<TImplement>();
    auto accept = [&](const std::shared_ptr<RootObject>& answer) -> std::shared_ptr<TImplement> {
      if (!answer || IsDisabled(&answer->GetType())) return nullptr;
      if (askType && !askType->IsAssignableFrom(answer->GetType())) return nullptr;
      auto typed = std::dynamic_pointer_cast<TImplement>(answer);
      if (typed) CountExternal(collection, requestType, info);
      return typed;
    };
    if (tryExternal) {
      const auto resolvers = externalResolvers_;  // a resolver may add another
      for (const auto& resolver : resolvers)
        if (auto found = accept(resolver(implementType))) return found;
    }
    if (tryEnvService)
      if (auto found = accept(Environment::GetService(implementType))) return found;
    return nullptr;
  }

  bool isGlobal_;
  std::shared_ptr<DisabledSet> doNotProvide_ = std::make_shared<DisabledSet>();
  Registry objects_;
  Registry handlers_;
  Registry producers_;
  Registry assemblers_;
  Registry mediators_;
  std::vector<Resolver> externalResolvers_;
};

}  // namespace Vessa::Rez
