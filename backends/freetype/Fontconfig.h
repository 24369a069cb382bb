#pragma once
// A fontconfig configuration of our own, asked for faces by family name. Nothing here changes
// the process-wide default configuration.

#include <fontconfig/fontconfig.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct TFontconfigMatch {
  std::string File;
  int Index = 0;
  std::vector<std::string> Families;
  bool Bold = false;    // the face itself, not a weight fontconfig's rules pretend to
  bool Italic = false;  // likewise its own slant

  // Whether the face really carries `family`, not merely stands in for it by a rule:
  // compared as fontconfig compares names, ignoring case and blanks.
  bool HasFamily(const std::string& family) const;
};

class TFontconfig {
 public:
  enum class TRules {
    // Debian's font and cache folders and nothing else: the faces as the caches list them,
    // without the system's substitution rules. Loads in a fraction of the time, and a request
    // for a family that is installed finds the same face either way.
    FoldersOnly,
    // The whole system configuration with every rule, for fontconfig's own choice of a
    // stand-in for a family the system lacks.
    System,
  };

  explicit TFontconfig(TRules rules);
  ~TFontconfig();
  TFontconfig(const TFontconfig&) = delete;
  TFontconfig& operator=(const TFontconfig&) = delete;

  // Family names compare as fontconfig compares them, ignoring case and blanks.
  static bool SameFamily(const std::string& a, const std::string& b);

  // fontconfig's best face for the request after the configuration's rules; empty only when
  // the configuration knows no usable face at all.
  // A positive `pixelsPerEm` picks among the strikes of a bitmap face; outlines ignore it.
  std::optional<TFontconfigMatch> Match(const std::string& family, bool bold, bool italic,
                                        int pixelsPerEm = 0) const;

  // The best face for the request among those that carry `family` themselves: the face Match
  // gives whenever that one carries the family, chosen among a handful of faces instead of
  // every face installed. Empty when no face carries the family.
  std::optional<TFontconfigMatch> MatchOwnFamily(const std::string& family, bool bold, bool italic,
                                                 int pixelsPerEm = 0) const;

 private:
  // The faces that carry a family, by its squeezed name, in the configuration's order.
  using TCarriers = std::unordered_map<std::string, std::vector<FcPattern*>>;

  // Every installed face is read once for all lookups by own family: a start-up asks for
  // several families, and reading each face's names is most of a lookup.
  const TCarriers& Carriers() const;

  FcConfig* config_;
  mutable std::optional<TCarriers> carriers_;  // on the first lookup by own family
};
