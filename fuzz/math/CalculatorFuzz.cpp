#include "tools/math/engine/CalculatorModel.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// The calculator's key-sequence state machine: each byte presses one key (or a text that is no key,
// or asks for the history to be cleared). The display never empties and the history never grows past
// ten entries.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString keys[] = {
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "C", u"\u00B1"_qs, "%", "+", u"\u2212"_qs,
        u"\u00D7"_qs, u"\u00F7"_qs, "=",
        // Texts that are no key.
        "-", "*", "/", "", "00", u"\u221E"_qs, "Error", "= ",
    };
    constexpr std::size_t keyCount = sizeof keys / sizeof keys[0];
    CalculatorModel model;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF)
            model.clearHistory();
        else
            model.press(keys[data[i] % keyCount]);
        if (model.displayLine().isEmpty() || model.history().size() > CalculatorModel::historyLimit)
            __builtin_trap();
        for (const QString& entry : model.history()) {
            if (!entry.contains(u" = "))
                __builtin_trap();
        }
        // "Error" counts as no number, so a NaN never comes back from the display. (A typed exponent
        // beyond the double range does read as an infinity.)
        const std::optional<double> value = model.displayValue();
        if (value ? std::isnan(*value) : model.displayLine() == u"0")
            __builtin_trap();
    }
    return 0;
}
