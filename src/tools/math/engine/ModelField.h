#pragma once

#include <utility>

namespace math {

// Stores `value` in a model's field and emits the field's change signal only when the value differs,
// so a screen redraws only what really changed.
template <class Model, class Field, class Value>
bool assignField(Model* model, Field& field, Value&& value, void (Model::*changed)())
{
    if (field == value)
        return false;
    field = std::forward<Value>(value);
    emit(model->*changed)();
    return true;
}

}  // namespace math
