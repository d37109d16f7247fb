#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "src/console/command.h"
#include "src/console/rvar.h"

namespace console {

// A console variable that writes an annotated field on every live scene object of the field's
// type (a static field once per such object). A value that does not convert is reported and
// written nowhere: the fields keep their values.
class FieldCommand final : public Command {
public:
    FieldCommand(std::string name, std::string description, ConsoleBackend* backend)
        : Command(std::move(name), std::move(description), backend) {}

    template <class Type, class F>
    void Initialize(F Type::*field) {
        Bind<Type, F>([field](Type& target) -> F& { return target.*field; });
    }
    template <class Type, class F>
    void InitializeStatic(F* field) {
        Bind<Type, F>([field](Type& /*target*/) -> F& { return *field; });
    }

    void Execute(const std::string& line) override;

    bool isRVar() const { return isRVar_; }
    const std::string& fieldType() const { return m_fieldType; }
    const std::string& declaringType() const { return m_declaringType; }

private:
    template <class Type, class F, class Access>
    void Bind(Access access) {
        static_assert(std::is_base_of_v<engine::Behaviour, Type>,
                      "console variables act on scene behaviours");
        using Value = typename FieldValue<F>::type;
        isRVar_ = kIsRVar<F>;
        m_fieldType = typeid(Value).name();
        m_declaringType = typeid(Type).name();
        m_write = [this, access](const std::string& word) {
            const std::optional<Value> value = StringToObject<Value>(word);
            if (!value) {
                return;
            }
            for (Type* target : engine::FindObjectsOfType<Type>()) {
                if constexpr (kIsRVar<F>) {
                    access(*target).Value(*value);
                } else {
                    access(*target) = *value;
                }
            }
        };
    }

    std::string m_fieldType;
    std::string m_declaringType;
    bool isRVar_ = false;
    std::function<void(const std::string& word)> m_write;
};

}  // namespace console
