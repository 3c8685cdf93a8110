#include "platform/app/trace.h"

#include <cmath>

namespace platform {

bool Trace::Open(const std::filesystem::path& file) {
  auto f = std::make_unique<std::ofstream>(file, std::ios::trunc);
  if (!*f) return false;
  file_ = std::move(f);
  out_ = file_.get();
  return true;
}

void Trace::OpenStream(std::ostream& out) {
  file_.reset();
  out_ = &out;
}

double Trace::RoundedTime() const {
  // Microseconds: a running sum of 1/60 s steps is not worth 17 digits.
  return static_cast<double>(std::llround(time_.time * 1e6)) / 1e6;
}

void Trace::Write(const Json& j) { *out_ << j.dump() << '\n'; }

void Trace::Flush() {
  if (out_) out_->flush();
}

}  // namespace platform
