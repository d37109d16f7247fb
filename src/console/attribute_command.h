#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "src/console/command.h"
#include "src/console/text_conversion.h"

namespace console {

// A console command that calls an annotated method on every live scene object of the method's
// type (a static method is called once per such object, too), in the order the scene query
// returns them.
class AttributeCommand final : public Command {
public:
    AttributeCommand(std::string name, std::string description, ConsoleBackend* backend)
        : Command(std::move(name), std::move(description), backend) {}

    template <class Type, class R, class... Params>
    void Initialize(R (Type::*method)(Params...)) {
        Bind<Type, Params...>(
            [method](Type& target, std::decay_t<Params>&... args) { (target.*method)(args...); });
    }
    template <class Type, class R, class... Params>
    void Initialize(R (Type::*method)(Params...) const) {
        Bind<Type, Params...>(
            [method](Type& target, std::decay_t<Params>&... args) { (target.*method)(args...); });
    }
    template <class Type, class R, class... Params>
    void InitializeStatic(R (*function)(Params...)) {
        Bind<Type, Params...>(
            [function](Type& /*target*/, std::decay_t<Params>&... args) { function(args...); });
    }

    // "Wrong parameters count" when words are missing (extra words are ignored); a word that
    // does not convert writes "param(i) -" and the reason, and nothing is called.
    void Execute(const std::string& line) override;

    std::size_t parameterCount() const { return m_paramTypes.size(); }
    const std::vector<std::string>& paramTypes() const { return m_paramTypes; }

    // Used by the bound invoker.
    void WriteParameterFailure(std::size_t index, const char* message) const;

private:
    template <class Type, class... Params, class Call>
    void Bind(Call call) {
        static_assert(std::is_base_of_v<engine::Behaviour, Type>,
                      "console commands act on scene behaviours");
        m_paramTypes = {typeid(std::decay_t<Params>).name()...};
        m_invoke = [this, call](const std::vector<std::string>& words) {
            std::tuple<std::decay_t<Params>...> arguments;
            if (!ConvertAll(arguments, words, std::index_sequence_for<Params...>())) {
                return;
            }
            for (Type* target : engine::FindObjectsOfType<Type>()) {
                std::apply([&](auto&... args) { call(*target, args...); }, arguments);
            }
        };
    }

    template <class Tuple, std::size_t... I>
    bool ConvertAll(Tuple& arguments, const std::vector<std::string>& words,
                    std::index_sequence<I...>) const {
        return (ConvertOne<I>(arguments, words) && ...);
    }

    template <std::size_t I, class Tuple>
    bool ConvertOne(Tuple& arguments, const std::vector<std::string>& words) const {
        try {
            std::get<I>(arguments) = ParseStandard<std::tuple_element_t<I, Tuple>>(words[I + 1]);
            return true;
        } catch (const ConversionError& error) {
            WriteParameterFailure(I, error.what());
            return false;
        }
    }

    // Type names of the parameters, in order.
    std::vector<std::string> m_paramTypes;
    // Converts the words and calls the method on every target.
    std::function<void(const std::vector<std::string>& words)> m_invoke;
};

}  // namespace console
