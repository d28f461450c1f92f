// File modes as an ordinary user meets them, also in a test run as root.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace file_modes {

// Root opens any file whatever its mode says. For its lifetime this thread gives
// up the two capabilities that allow that, so file modes count as they do for an
// ordinary user (who has neither); they come back at the end.
class Apply {
public:
    Apply() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, reduced);
    }
    ~Apply() { syscall(SYS_capset, &header_, saved_); }
    Apply(const Apply&) = delete;
    Apply& operator=(const Apply&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

}   // namespace file_modes
