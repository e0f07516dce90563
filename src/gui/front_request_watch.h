#pragma once
// A second start in window mode brings the running copy's window to the front (see
// platform/front_requests.h): while this object lives, each request of the same user raises
// `window`, restored when minimised, with any dialog open over it.
#include "platform/front_requests.h"

#include <memory>
#include <string>

class QSocketNotifier;
class QWidget;

class FrontRequestWatch {
public:
  FrontRequestWatch(const std::string& name, QWidget& window);
  ~FrontRequestWatch();
  FrontRequestWatch(const FrontRequestWatch&) = delete;
  FrontRequestWatch& operator=(const FrontRequestWatch&) = delete;

private:
  FrontRequests requests_;
  std::unique_ptr<QSocketNotifier> notifier_;
};
