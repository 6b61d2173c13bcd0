/*
 * Computes the numbers the mock word counter shows after the first typedCharCount characters of
 * the demo sentence, with the count clamped to the sentence's length.
 */
#include "onboarding/DemoFilm.h"

#include <algorithm>

namespace DemoFilm {

int typedWordCount(int typedCharCount)
{
    const QString& sentence = typingSentence();
    const int n = std::clamp(typedCharCount, 0, int(sentence.size()));
    int words = 0;
    bool inWord = false;
    for (int i = 0; i < n; ++i) {
        const bool space = sentence.at(i).isSpace();
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return words;
}

int typedSentenceCount(int typedCharCount)
{
    const QString& sentence = typingSentence();
    const int n = std::clamp(typedCharCount, 0, int(sentence.size()));
    return int(std::count_if(sentence.begin(), sentence.begin() + n, [](QChar c) {
        return c == u'.' || c == u'!' || c == u'?';
    }));
}

}  // namespace DemoFilm
