// Linked twice by the 32-bit build, with and without cmake/toolchains/gc-unwind-link, for
// check_unwind_gc.sh: an explicit template instance of which one member is called and one is
// not, exceptions thrown through the called one, and some library strings.
#include <cstdio>
#include <stdexcept>
#include <string>

template <class T>
class TBox {
 public:
  explicit TBox(T value) : value_(value) {}
  T UsedInstance(const std::string& text) const {
    if (text.empty()) throw std::runtime_error("empty");
    return value_ + static_cast<T>(text.size());
  }
  T UnusedInstance(const std::string& text) const {
    if (text.find('x') != std::string::npos) throw std::logic_error(text);
    return value_ * static_cast<T>(text.size());
  }

 private:
  T value_;
};

template class TBox<int>;

int main(int argc, char** argv) {
  const TBox<int> box(argc);
  try {
    std::printf("%d\n", box.UsedInstance(argc > 1 ? argv[1] : ""));
  } catch (const std::exception& e) {
    std::printf("%s\n", e.what());
    return 1;
  }
  return 0;
}
