// The managers' shared singleton check: the first copy becomes the instance and outlives scene
// changes; a later copy (the home scene loaded again) removes its own object.
#pragma once

#include "engine/engine.h"

template <class T>
bool TestSingletonOf(T* self, T*& instance) {
  if (instance && instance != self) {
    self->engine().destroy(self->game_object());
    return false;
  }
  instance = self;
  self->engine().dont_destroy_on_load(self->game_object());
  return true;
}

template <class T>
void ReleaseSingleton(T* self, T*& instance) {
  if (instance == self) instance = nullptr;
}
