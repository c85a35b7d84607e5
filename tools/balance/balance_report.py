#!/usr/bin/env python3
"""The balance report: reads the summary `tailrun balance` wrote and writes report.md with its charts
(PNG, drawn with matplotlib) in charts/ beside it.

    python3 tools/balance/balance_report.py SUMMARY.json OUT_DIR [--no-charts]

Without matplotlib (Debian: python3-matplotlib) the report is written with its tables only, and says so.
"""
import json
import os
import sys


def fmt(x, digits=1):
    return f"{x:.{digits}f}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(lines) + "\n"


def group_rows(groups, label):
    return [[label(g), g["runs"], fmt(g["level"]["mean"], 2), int(g["level"]["max"]), fmt(g["seconds"]["mean"], 0),
             fmt(g["seconds"]["max"], 0), g["cut_short"], g["deaths"], g["bosses_killed"],
             fmt(g["health_paid"]["mean"], 0)] for g in groups]


GROUP_HEADER = ["", "runs", "level (mean)", "level (max)", "seconds (mean)", "seconds (max)", "cut short", "deaths",
                "bosses beaten", "health paid (mean)"]


def animal_label(g):
    return f'{g["animal"]} {g["name"]}'


def draw(summary, charts):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    made = {}

    def save(fig, name):
        fig.tight_layout()
        fig.savefig(os.path.join(charts, name), dpi=90)
        plt.close(fig)
        made[name] = True

    skills_order = ["beginner", "casual", "good", "strong"]
    runs = summary["runs"]

    # Levels reached and run length by lead animal: each run a dot, coloured by the bot's skill.
    animals = summary["by_animal"]
    if animals:
        index = {g["animal"]: i for i, g in enumerate(animals)}
        colours = {"beginner": "#d62728", "casual": "#ff7f0e", "good": "#2ca02c", "strong": "#1f77b4"}
        fig, axes = plt.subplots(2, 1, figsize=(11, 6.5), sharex=True)
        for ax, field, title in ((axes[0], "level", "level reached"), (axes[1], "seconds", "run length, game seconds")):
            means = [g[field]["mean"] for g in animals]
            ax.bar(range(len(animals)), means, color="#dddddd", label="mean")
            for skill in skills_order:
                xs = [index[r["animal"]] + (skills_order.index(skill) - 1.5) * 0.15 for r in runs if r["bot_skill"] == skill]
                ys = [r[field] for r in runs if r["bot_skill"] == skill]
                if xs:
                    ax.scatter(xs, ys, s=18, color=colours[skill], label=skill, zorder=3)
            ax.set_ylabel(title)
            ax.grid(axis="y", alpha=0.3)
        axes[0].legend(ncol=5, fontsize=8, loc="upper right")
        axes[0].set_title("Levels reached and run length by lead animal (a dot per run, by bot skill)")
        axes[1].set_xticks(range(len(animals)))
        axes[1].set_xticklabels([animal_label(g) for g in animals], rotation=60, ha="right", fontsize=8)
        save(fig, "by_animal.png")

    # By bot skill and mode.
    by_skill = sorted(summary["by_bot_skill"], key=lambda g: skills_order.index(g["bot_skill"])
                      if g["bot_skill"] in skills_order else 9)
    if by_skill:
        fig, axes = plt.subplots(1, 2, figsize=(10, 3.6))
        modes = ["normal", "upside-down"]
        width = 0.38
        for ax, field, title in ((axes[0], "level", "level reached (mean)"), (axes[1], "seconds", "run length, s (mean)")):
            for m, mode in enumerate(modes):
                vals = []
                for g in by_skill:
                    sel = [r[field] for r in runs if r["bot_skill"] == g["bot_skill"] and r["mode"] == mode]
                    vals.append(sum(sel) / len(sel) if sel else 0)
                ax.bar([i + (m - 0.5) * width for i in range(len(by_skill))], vals, width, label=mode)
            ax.set_xticks(range(len(by_skill)))
            ax.set_xticklabels([g["bot_skill"] for g in by_skill])
            ax.set_title(title)
            ax.grid(axis="y", alpha=0.3)
        axes[0].legend(fontsize=8)
        save(fig, "by_bot_skill.png")

    deaths = [d for d in summary["deaths_by_enemy"] if d["deaths"] or d["damage_taken"]]
    if deaths:
        fig, axes = plt.subplots(1, 2, figsize=(10, 0.3 * len(deaths) + 1.5), sharey=True)
        names = [d["enemy"] for d in deaths][::-1]
        axes[0].barh(names, [d["deaths"] for d in deaths][::-1], color="#d62728")
        axes[0].set_title("deaths (killing blows)")
        axes[1].barh(names, [d["damage_taken"] for d in deaths][::-1], color="#9467bd")
        axes[1].set_title("damage dealt to the lead animal")
        for ax in axes:
            ax.grid(axis="x", alpha=0.3)
        save(fig, "deaths_by_enemy.png")

    fights = summary["bosses"]["fights_list"]
    if fights:
        fig, ax = plt.subplots(figsize=(8, 3.6))
        for killed, colour, label in ((True, "#2ca02c", "killed"), (False, "#d62728", "not killed (the run ended)")):
            sel = [f for f in fights if f["killed"] == killed]
            if sel:
                ax.scatter([f["level"] for f in sel], [f["seconds"] for f in sel], color=colour, label=label, s=24)
        ax.set_xlabel("the run's level")
        ax.set_ylabel("seconds from the boss's spawn")
        ax.set_title("Time to kill each boss")
        ax.legend(fontsize=8)
        ax.grid(alpha=0.3)
        save(fig, "boss_kill_time.png")

    skills = [s for s in summary["skills"] if s["damage"] > 0 or s["runs_carrying"]]
    if skills:
        fig, axes = plt.subplots(1, 2, figsize=(11, 0.28 * len(skills) + 1.6), sharey=True)
        names = [f'{s["name"]} ({s["runs_carrying"]} runs, {s["runs_picked"]} picked)' for s in skills][::-1]
        axes[0].barh(names, [100 * s["share"] for s in skills][::-1], color="#1f77b4")
        axes[0].set_title("share of all damage dealt, %")
        axes[1].barh(names, [100 * s["share_when_carried"] for s in skills][::-1], color="#17becf")
        axes[1].set_title("share of the damage of the runs carrying it, %")
        for ax in axes:
            ax.grid(axis="x", alpha=0.3)
            ax.tick_params(axis="y", labelsize=8)
        save(fig, "skills_damage.png")

    if runs:
        fig, ax = plt.subplots(figsize=(7, 3.2))
        earned = [r["diamonds_earned"] for r in runs]
        ax.hist(earned, bins=min(20, max(earned) + 1 if earned else 1), color="#bcbd22")
        ax.set_xlabel("diamonds earned in the run")
        ax.set_ylabel("runs")
        ax.set_title("Diamonds earned per run")
        save(fig, "diamonds.png")

    cost = [b for b in summary["frame_cost"] if b["frames"] > 0]
    if cost:
        fig, ax = plt.subplots(figsize=(8, 3.6))
        xs = [(b["from"] + b["to"]) / 2 for b in cost]
        ax.plot(xs, [b["cpu_ms_mean"] for b in cost], marker="o", label="mean frame")
        ax.plot(xs, [b["cpu_ms_max"] for b in cost], marker=".", linestyle=":", label="dearest frame")
        ax.set_xlabel("game seconds into the run")
        ax.set_ylabel("processor ms per frame")
        ax.set_yscale("log")
        twin = ax.twinx()
        twin.plot(xs, [b["enemies_mean"] for b in cost], color="#7f7f7f", alpha=0.6, label="live enemies")
        twin.set_ylabel("live enemies (mean)")
        lines = ax.get_legend_handles_labels()
        more = twin.get_legend_handles_labels()
        ax.legend(lines[0] + more[0], lines[1] + more[1], fontsize=8, loc="upper left")
        ax.set_title("Frame cost over the run")
        ax.grid(alpha=0.3)
        save(fig, "frame_cost.png")
    return made


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    summary_file, out = args
    with open(summary_file, encoding="utf-8") as f:
        summary = json.load(f)
    charts = os.path.join(out, "charts")
    made = {}
    if "--no-charts" not in argv:
        try:
            import matplotlib  # noqa: F401
        except ImportError:
            print("balance: matplotlib is not installed (Debian: python3-matplotlib), so the report has no charts")
        else:
            os.makedirs(charts, exist_ok=True)
            made = draw(summary, charts)

    def chart(name, alt):
        return f"![{alt}](charts/{name})\n\n" if name in made else ""

    runs = summary["runs"]
    md = ["# Balance report\n",
          f'{summary["runs_played"]} runs from {summary["workers"]} workers; '
          f'{len(summary["failed"])} failed. The level is the run\'s level counter at its end (1, and one more '
          'for each boss beaten); a run is cut short when it reached the time limit alive; health paid is the health the lead animal lost '
          'to no creature (the price of the skills paid in health); times are game seconds.\n']
    if summary["failed"]:
        md.append(table(["worker", "seed", "bot", "animal", "exit", "error"],
                        [[f["index"], f["seed"], f["bot_skill"], f["animal"], f["exit_code"], f["error"]]
                         for f in summary["failed"]]))
    md.append("\n## By lead animal\n\n" + chart("by_animal.png", "Levels and run length by lead animal"))
    md.append(table(GROUP_HEADER, group_rows(summary["by_animal"], animal_label)))
    md.append("\n## By bot skill and mode\n\n" + chart("by_bot_skill.png", "By bot skill and mode"))
    md.append(table(GROUP_HEADER, group_rows(summary["by_bot_skill"], lambda g: g["bot_skill"])))
    md.append("\n" + table(GROUP_HEADER, group_rows(summary["by_mode"], lambda g: g["mode"])))
    md.append("\n## Deaths by enemy kind\n\n" + chart("deaths_by_enemy.png", "Deaths by enemy kind"))
    md.append(table(["enemy", "deaths", "damage dealt to the lead animal"],
                    [[d["enemy"], d["deaths"], fmt(d["damage_taken"], 0)] for d in summary["deaths_by_enemy"]]))
    b = summary["bosses"]
    md.append(f'\n## Bosses\n\n{b["fights"]} fights, {b["killed"]} bosses killed; time to kill: mean '
              f'{fmt(b["kill_seconds"]["mean"])} s, median {fmt(b["kill_seconds"]["median"])} s, longest '
              f'{fmt(b["kill_seconds"]["max"])} s.\n\n' + chart("boss_kill_time.png", "Time to kill each boss"))
    md.append(table(["level", "fights", "not killed", "kill s (mean)", "kill s (median)"],
                    [[l["level"], l["fights"], l["lost"], fmt(l["kill_seconds"]["mean"]), fmt(l["kill_seconds"]["median"])]
                     for l in b["by_level"]]))
    md.append("\n## Skills and their share of the damage\n\n" + chart("skills_damage.png", "Skills' share of the damage"))
    md.append(table(["kind", "skill", "runs carrying it", "picked at an award", "damage", "share %",
                     "share when carried %"],
                    [[s["kind"], s["name"], s["runs_carrying"], s["runs_picked"], fmt(s["damage"], 0), fmt(100 * s["share"]),
                      fmt(100 * s["share_when_carried"])] for s in summary["skills"]]))
    d = summary["diamonds"]
    md.append(f'\n## Diamonds\n\nEarned per run: mean {fmt(d["earned"]["mean"])}, median {fmt(d["earned"]["median"])}, '
              f'most {fmt(d["earned"]["max"], 0)}; spent (revives) per run: mean {fmt(d["spent"]["mean"])}.\n\n'
              + chart("diamonds.png", "Diamonds earned per run"))
    md.append("\n## Frame cost over the run\n\n" + chart("frame_cost.png", "Frame cost over the run"))
    md.append(table(["game s", "runs", "frames", "ms (mean)", "ms (dearest)", "live enemies"],
                    [[f'{fmt(c["from"], 0)}-{fmt(c["to"], 0)}', c["runs"], int(c["frames"]), fmt(c["cpu_ms_mean"], 2),
                      fmt(c["cpu_ms_max"], 2), fmt(c["enemies_mean"])] for c in summary["frame_cost"]]))
    with open(os.path.join(out, "report.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(md))
    print(f"balance: the report is in {os.path.join(out, 'report.md')}" +
          (f" with {len(made)} charts in {charts}" if made else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
