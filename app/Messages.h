#pragma once
// The texts of the messages the application shows, in one table. Validation failures show
// one of these and end the action silently; caught exceptions show exceptionMessage().

#include <string>
#include <string_view>

namespace app::messages {

inline constexpr std::string_view noUserFullNameOnMountPage = "Вы не ввели ФИО на закладке 1.";
inline constexpr std::string_view noModel = "Вы не ввели модель.";
inline constexpr std::string_view offsetsBothWays = "Не могут быть смещения в разные стороны.";
inline constexpr std::string_view noDesignation = "Вы не ввели обозначение опоры.";
inline constexpr std::string_view noHeight = "Вы не ввели высоту опоры";
inline constexpr std::string_view noAxialStiffness = "Вы не ввели осевую жёсткость опоры";
inline constexpr std::string_view noRadialStiffness = "Вы не ввели радиальную жёсткость опоры";
inline constexpr std::string_view noUserFullName = "Вы не ввели ФИО";
inline constexpr std::string_view duplicateDesignation = "Такое обозначение уже есть !";
inline constexpr std::string_view duplicateModel = "Такая модель уже есть !";
inline constexpr std::string_view saved = "Сохранено.";
inline constexpr std::string_view deleted = "Удалено.";
inline constexpr std::string_view windowPictureSaved = "Файл BMP сохранён.";

// The message shown when no saved set has the model picked or typed in the model list.
inline std::string noSuchModel(std::string_view model)
{
    return std::string("В базе нет модели ").append(model).append(".");
}

// The message shown for an exception caught by an action: a fixed lead, then its text.
inline std::string exceptionMessage(std::string_view exceptionText)
{
    return std::string("Возникло иключение: ").append(exceptionText);
}

} // namespace app::messages
