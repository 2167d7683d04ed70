// The programs of the site, in the order the page lists them; what each does
// is said in texts.js.
export const programs = [
    "reverse_digits",
    "digit_sum",
    "divmod_ten",
    "divmod_pair",
    "hours_minutes",
    "swap_pair",
    "z_value",
    "cuboid_measure",
    "hex_and",
    "circle_sphere",
    "int_frac",
    "poly_y",
    "lower_letter",
    "char_codes",
    "next_letters",
];
