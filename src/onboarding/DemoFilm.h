#pragma once

#include <QString>

// The sentence the demonstration types, and the counts its mock word counter shows.
namespace DemoFilm {

inline const QString& typingSentence()
{
    static const QString sentence = QStringLiteral("I'm so glad that I never have to google \"Word Counter\" again!");
    return sentence;
}
int typedWordCount(int typedCharCount);
int typedSentenceCount(int typedCharCount);
inline int typedLineCount(int typedCharCount) { return typedCharCount > 0 ? 1 : 0; }

}  // namespace DemoFilm
