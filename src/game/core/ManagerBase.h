// Base of the managers that need nothing but the singleton check: the first copy becomes
// `T::instance` and survives scene changes; a later one removes its own object.
#pragma once

#include "engine/engine.h"
#include "game/core/Singleton.h"

template <class T>
class ManagerBase : public engine::Component {
 public:
  static inline T* instance = nullptr;

  void on_create() override { TestSingleton(); }
  void on_destroy() override { ReleaseSingleton(static_cast<T*>(this), instance); }

 protected:
  void TestSingleton() { TestSingletonOf(static_cast<T*>(this), instance); }
  bool IsInstance() const { return instance == this; }
};
