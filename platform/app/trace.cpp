#include "platform/app/trace.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <variant>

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

void Trace::Write(std::string_view event, const TraceFields& fields) {
  // Ordered, so every line reads frame, t, event, then the fields as they were set.
  nlohmann::ordered_json j;
  j["frame"] = time_.frameCount;
  j["t"] = RoundedTime();
  j["event"] = event;
  for (const auto& field : fields.entries()) {
    const std::string& key = field.first;
    std::visit([&j, &key](const auto& v) { j[key] = v; }, field.second);
  }
  *out_ << j.dump() << '\n';
}

void Trace::Flush() {
  if (out_) out_->flush();
}

}  // namespace platform
