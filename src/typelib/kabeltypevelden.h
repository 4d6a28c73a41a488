#pragma once

// The sizes of a cable type in the order in which the type workbooks hold them: the sizes from
// the round conductor to the armour tape, then those of the pipe, the cable and the cores.
// The type viewer shows them and the type export writes them in this order.

#include "model/data.h"

#include <array>

namespace kelvo {

inline constexpr std::array<double TKabeltype::*, 23> KabeltypeMaten{
    &TKabeltype::d_cond,    &TKabeltype::d_int_cond, &TKabeltype::d_cond_ma, &TKabeltype::d_cond_mi,
    &TKabeltype::Eigen_Rdc, &TKabeltype::Eigen_ks,   &TKabeltype::Eigen_kp,  &TKabeltype::t_1,
    &TKabeltype::delta_1,   &TKabeltype::A_she,      &TKabeltype::D_she_ext, &TKabeltype::D_oc,
    &TKabeltype::D_ot,      &TKabeltype::d_she_ma,   &TKabeltype::d_she_mi,  &TKabeltype::t_she,
    &TKabeltype::t_2,       &TKabeltype::D_arm_int,  &TKabeltype::D_arm_ext, &TKabeltype::d_arm_ma,
    &TKabeltype::d_arm_mi,  &TKabeltype::d_wire,     &TKabeltype::A_tape};

inline constexpr std::array<double TKabeltype::*, 4> KabeltypeBuitenMaten{
    &TKabeltype::D_pipe_int, &TKabeltype::D_pipe_ext, &TKabeltype::D_ext, &TKabeltype::Doga};

} // namespace kelvo
